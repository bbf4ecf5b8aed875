#pragma once
// Authenticode signing of built programs with osslsigncode, run as a separate program: the
// signature, its certificate table and the checksum are its work, and the same tool verifies.

#include <filesystem>
#include <optional>
#include <string>

namespace setupkit {

struct SigningOptions {
  // A PKCS#12 file (.p12, .pfx), or a certificate (PEM or DER) when Key is given.
  std::filesystem::path Certificate;
  std::optional<std::filesystem::path> Key;
  // A file whose first line is the password of the PKCS#12 file or the key. The password never
  // goes on a command line, where every user of the machine could read it.
  std::optional<std::filesystem::path> PasswordFile;
  std::string TimestampUrl;  // empty: no timestamp
  std::string Description;   // the program's name in the signature, shown by the system's prompts
  std::string Tool = "osslsigncode";  // a name searched on PATH, or a path
};

// Signs `unsignedProgram` into `signedProgram`, a new file in a folder only this process writes
// to (its log goes beside it while the tool runs). Raises InputError with osslsigncode's own
// message when signing fails, and leaves no output then.
void SignProgram(const SigningOptions& options, const std::filesystem::path& unsignedProgram,
                 const std::filesystem::path& signedProgram);

}  // namespace setupkit
