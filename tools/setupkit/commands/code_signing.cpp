/*
 * Signs a program by handing a command line to RunTool and turning a nonzero exit status into an
 * InputError. SignArguments builds that command line from the options, and Tail takes the reason
 * for a failure from the log the tool wrote. The log is needed only until Tail has read it and is
 * then removed, whatever the status.
 */
#include "tools/setupkit/commands/code_signing.h"

#include <string>
#include <vector>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/system/file_io.h"
#include "tools/setupkit/system/tool_process.h"
#include "tools/setupkit/system/utf8_path.h"

namespace setupkit {
namespace {

std::vector<std::string> SignArguments(const SigningOptions& options,
                                       const std::filesystem::path& in,
                                       const std::filesystem::path& out) {
  std::vector<std::string> arguments = {options.Tool, "sign", "-h", "sha256"};
  // A separate key changes the meaning of Certificate: a plain certificate with it, a PKCS#12 file
  // without it.
  if (options.Key) {
    arguments.insert(arguments.end(),
                     {"-certs", Utf8(options.Certificate), "-key", Utf8(*options.Key)});
  } else {
    arguments.insert(arguments.end(), {"-pkcs12", Utf8(options.Certificate)});
  }
  if (options.PasswordFile)
    arguments.insert(arguments.end(), {"-readpass", Utf8(*options.PasswordFile)});
  // Empty text leaves the flag out altogether, so the tool never receives a flag with an empty
  // value.
  if (!options.Description.empty())
    arguments.insert(arguments.end(), {"-n", options.Description});
  if (!options.TimestampUrl.empty())
    arguments.insert(arguments.end(), {"-ts", options.TimestampUrl});
  arguments.insert(arguments.end(), {"-in", Utf8(in), "-out", Utf8(out)});
  return arguments;
}

// The last lines of what the tool printed: its reason for failing.
std::string Tail(const std::filesystem::path& log) {
  std::string text;
  try {
    const common::Bytes bytes = ReadWholeFile(log);
    text.assign(bytes.begin(), bytes.end());
  } catch (const InputError&) {
    return "it printed nothing";
  }
  // Trailing line ends go first, so that they don't use up the limit and a log of nothing else
  // counts as empty.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  constexpr std::size_t kLimit = 600;
  if (text.size() > kLimit)
    text = "..." + text.substr(text.size() - kLimit);
  return text.empty() ? "it printed nothing" : text;
}

}  // namespace

void SignProgram(const SigningOptions& options, const std::filesystem::path& unsignedProgram,
                 const std::filesystem::path& signedProgram) {
  std::filesystem::path log = signedProgram;
  // Appends to the file name itself, where / would add a path component: setup-signed.exe gives
  // setup-signed.exe.log.
  log += ".log";
  const int status = RunTool(SignArguments(options, unsignedProgram, signedProgram), log);
  std::string reason;
  if (status != 0)
    reason = Tail(log);
  std::error_code ignored;
  std::filesystem::remove(log, ignored);
  if (status != 0) {
    // Removes whatever the tool may have written before failing; a missing file is no error here.
    std::filesystem::remove(signedProgram, ignored);
    throw InputError("cannot sign " + Utf8(unsignedProgram) + " with " + Utf8(options.Certificate) +
                     ": " + options.Tool + " exited with " + std::to_string(status) + ": " +
                     reason);
  }
}

}  // namespace setupkit
