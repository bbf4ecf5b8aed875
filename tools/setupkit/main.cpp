// setupkit: builds an installer from a product description, and inspects, extracts and verifies
// built installers.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

#include "tools/setupkit/commands.h"

// Declares the options, parses the command line into local variables and hands them to the one
// command chosen. CLI11 keeps references to these variables, so they have to outlive the parse.
// Parsing and running have separate try blocks, which keeps usage errors and failures of a command
// apart in the exit status.
int main(int argc, char** argv) {
  using namespace setupkit;
  CLI::App app(
      "setupkit: builds Windows installers from a product folder, and inspects, "
      "extracts and verifies them");
  // Exactly one subcommand must be given, and the dispatch at the end relies on that: once build,
  // inspect and extract are ruled out, verify is what remains.
  app.require_subcommand(1);

  BuildOptions build;
  auto* buildCommand = app.add_subcommand(
      "build", "Build an installer from a product description (docs/product-description.md)");
  buildCommand->add_option("description", build.Description, "the product description (TOML)")
      ->required();
  buildCommand->add_option("-o,--output", build.Output, "the installer to write")->required();
  buildCommand->add_option("--stub", build.Stub,
                           "the installer stub to copy (default: setup.exe in "
                           "../share/setupkit from setupkit's folder, else beside setupkit)");
  buildCommand->add_option("--uninstaller", build.Uninstaller,
                           "the uninstaller program to carry (default: the description's "
                           "uninstaller key, else unInstall.exe found as the stub is)");
  SigningOptions signing;
  // Held apart from `signing` and copied over only when not empty, so an omitted option leaves the
  // corresponding field at its default.
  std::filesystem::path signKey, passwordFile;
  auto* signOption = buildCommand->add_option(
      "--sign", signing.Certificate,
      "sign the uninstaller and the installer with osslsigncode: a PKCS#12 file (.p12, .pfx), "
      "or a certificate with --key");
  // Because of needs(), giving this option without --sign is a usage error, found while parsing
  // and before any command runs. The password file and the timestamp follow the same rule.
  buildCommand->add_option("--key", signKey, "the private key of the --sign certificate")
      ->needs(signOption);
  buildCommand
      ->add_option("--password-file", passwordFile,
                   "a file whose first line is the password of the PKCS#12 file or the key")
      ->needs(signOption);
  buildCommand
      ->add_option("--timestamp", signing.TimestampUrl,
                   "the URL of an RFC 3161 time-stamping service for the signatures")
      ->needs(signOption);

  // The three reading commands share these variables, which cannot clash because a run has a
  // single subcommand.
  std::filesystem::path installer;
  unsigned codePage = 936;
  bool json = false;
  std::filesystem::path folder;
  auto* inspectCommand =
      app.add_subcommand("inspect",
                         "Show the configuration, files, shortcuts, components and "
                         "resources of an installer");
  auto* extractCommand = app.add_subcommand(
      "extract", "Write the payload's files and icon files of an installer below a folder");
  auto* verifyCommand = app.add_subcommand(
      "verify", "Check every resource and the whole package; exit status 0 only when sound");
  for (auto* command : {inspectCommand, extractCommand, verifyCommand}) {
    command->add_option("installer", installer, "the installer (setup.exe)")->required();
    command->add_option("--code-page", codePage,
                        "the code page its names and texts are stored in (default 936)");
  }
  inspectCommand->add_flag("--json", json, "print JSON instead of text");
  extractCommand->add_option("-o,--output", folder, "the folder to write into")->required();

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 reports a request for help as a ParseError too. exit() prints the fitting text and
    // returns 0 for help, which counts as success here; its various error codes are all folded
    // into kExitUsage.
    const int status = app.exit(error);
    return status == 0 ? kExitSuccess : kExitUsage;
  }

  try {
    // A subcommand converts to true when it was given on the command line, and an option likewise.
    if (*buildCommand) {
      if (*signOption) {
        if (!signKey.empty())
          signing.Key = signKey;
        if (!passwordFile.empty())
          signing.PasswordFile = passwordFile;
        // Assigned only when --sign was given, so a plain build keeps the default of
        // build.Signing. The certificate and timestamp are already in `signing`, written there by
        // the parser.
        build.Signing = signing;
      }
      return RunBuild(build);
    }
    if (*inspectCommand)
      return RunInspect(installer, json, codePage);
    if (*extractCommand)
      return RunExtract(installer, folder, codePage);
    return RunVerify(installer, codePage);
  } catch (const std::exception& error) {
    // Output buffered so far is flushed first, so that it comes before the error message when both
    // streams go to the same place.
    std::fflush(stdout);
    std::fprintf(stderr, "setupkit: %s\n", error.what());
    return kExitFailure;
  }
}
