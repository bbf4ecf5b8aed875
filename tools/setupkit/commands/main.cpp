// setupkit: builds an installer from a product description, and inspects, extracts and verifies
// built installers and prints their manifests for package managers.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "tools/setupkit/commands/commands.h"
#include "tools/setupkit/system/command_line.h"
#include "tools/setupkit/system/utf8_path.h"

namespace {

// An option or positional argument that names a file: the command line is UTF-8 text, which
// std::filesystem reads as such only from char8_t.
template <typename Path>
CLI::Option* AddPath(CLI::App* command, const std::string& name, Path& path,
                     const std::string& help) {
  // The callback holds a reference to `path` and runs inside app.parse, so the variable handed in
  // must still exist then; main keeps them at function scope. An option that is not given never
  // runs the callback and leaves its variable as it was, so an optional path stays empty. That is
  // how the commands tell a missing option from a given one.
  return command->add_option_function<std::string>(
      name, [&path](const std::string& text) { path = setupkit::PathFromUtf8(text); }, help);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace setupkit;
  // Declared before anything that prints, so that it is destroyed last and covers the error
  // messages below too.
  const Utf8Console console;
  std::vector<std::string> arguments;
  try {
    // No parser exists yet at this point, so a command line that cannot be converted is reported
    // by hand, with the status that bad arguments get.
    arguments = Utf8Arguments(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "setupkit: %s\n", error.what());
    return kExitUsage;
  }
  // These pointers borrow the strings' buffers: `arguments` must not be changed or destroyed
  // before app.parse has run. The first element is the program's name, which CLI11 does not read
  // as an argument.
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments)
    pointers.push_back(argument.c_str());

  CLI::App app(
      "setupkit: builds Windows installers from a product folder, and inspects, "
      "extracts, verifies and tests them");
  // Exactly one subcommand per run. The dispatch at the end depends on it: when no other command
  // matched, it must be verify.
  app.require_subcommand(1);
  app.set_version_flag("--version", SETUPKIT_VERSION, "print setupkit's version and exit");

  BuildOptions build;
  auto* buildCommand = app.add_subcommand(
      "build", "Build an installer from a product description (docs/product-description.md)");
  AddPath(buildCommand, "description", build.Description, "the product description (TOML)")
      ->required();
  AddPath(buildCommand, "-o,--output", build.Output, "the installer to write")->required();
  AddPath(buildCommand, "--stub", build.Stub,
          "the installer stub to copy (default: setup.exe in "
          "../share/setupkit from setupkit's folder, else beside setupkit)");
  AddPath(buildCommand, "--depfile", build.Depfile,
          "also write a dependency file naming every file the installer is made from, for "
          "make and Ninja");
  AddPath(buildCommand, "--uninstaller", build.Uninstaller,
          "the uninstaller program to carry (default: the description's "
          "uninstaller key, else unInstall.exe found as the stub is)");
  // Filled apart from `build` and copied into it only when --sign was given, so a build without
  // --sign leaves build.Signing untouched.
  SigningOptions signing;
  std::filesystem::path signKey, passwordFile;
  auto* signOption = AddPath(
      buildCommand, "--sign", signing.Certificate,
      "sign the uninstaller and the installer with osslsigncode: a PKCS#12 file (.p12, .pfx), "
      "or a certificate with --key");
  // needs() makes --key without --sign a parse error, which ends with kExitUsage before any work
  // starts.
  AddPath(buildCommand, "--key", signKey, "the private key of the --sign certificate")
      ->needs(signOption);
  AddPath(buildCommand, "--password-file", passwordFile,
          "a file whose first line is the password of the PKCS#12 file or the key")
      ->needs(signOption);
  buildCommand
      ->add_option("--timestamp", signing.TimestampUrl,
                   "the URL of an RFC 3161 time-stamping service for the signatures")
      ->needs(signOption);

  // Shared by inspect, extract, verify and manifest. One subcommand runs at a time, so they cannot
  // overwrite each other's value; the test command has its own in TestOptions.
  std::filesystem::path installer;
  // Empty means that --code-page was not given, which no number could express.
  std::optional<unsigned> codePage;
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
  // The commands that take --code-page; manifest reads an installer too but has no such option, so
  // it is set up apart.
  for (auto* command : {inspectCommand, extractCommand, verifyCommand}) {
    AddPath(command, "installer", installer, "the installer (setup.exe)")->required();
    command->add_option("--code-page", codePage,
                        "read its names and texts in this code page instead of the one it "
                        "states (installers without one: 936)");
  }
  inspectCommand->add_flag("--json", json, "print JSON instead of text");
  // Not marked as required here: leaving it out is caught after parsing, with a message that names
  // the flag.
  bool winget = false;
  auto* manifestCommand = app.add_subcommand(
      "manifest",
      "Print the installer part of a package manager's manifest, read from an installer");
  AddPath(manifestCommand, "installer", installer, "the installer (setup.exe)")->required();
  manifestCommand->add_flag("--winget", winget,
                            "the installer part of a winget manifest (YAML); the only format, "
                            "which must be named");
  AddPath(extractCommand, "-o,--output", folder, "the folder to write into")->required();

  TestOptions test;
  auto* testCommand = app.add_subcommand(
      "test",
      "Install an installer silently in a throw-away Wine prefix, check what it installed, "
      "remove it and compare the prefix before and after; exit status 0 all holds, 1 findings, "
      "2 could not run");
  AddPath(testCommand, "installer", test.Installer, "the installer (setup.exe)")->required();
  testCommand->add_flag("--json", test.Json, "print JSON instead of text");
  AddPath(testCommand, "--wine-runner", test.WineRunner,
          "run Wine commands as RUNNER PREFIX win32 PROGRAM [ARGS...] (such as a runner that "
          "starts 32-bit Wine under qemu-user) instead of wine itself");
  AddPath(testCommand, "--prefix-template", test.PrefixTemplate,
          "copy this ready Wine prefix instead of making one");
  AddPath(testCommand, "--keep-prefix", test.KeepPrefix,
          "make the prefix in this empty folder and keep it afterwards");
  AddPath(testCommand, "--after-install", test.AfterInstall,
          "a program run after the installation with the installation folder as its argument; "
          "a non-zero exit status is a finding");

  try {
    // The callbacks write into the variables above during this call; before it they hold their
    // defaults.
    app.parse(static_cast<int>(pointers.size()), pointers.data());
  } catch (const CLI::ParseError& error) {
    // Asking for help or the version also arrives as a ParseError. exit() prints the fitting text
    // and returns 0 for those two, and one of CLI11's own codes for a real error, which is folded
    // into kExitUsage.
    const int status = app.exit(error);
    return status == 0 ? kExitSuccess : kExitUsage;
  }
  // A subcommand converts to true when it was given on the command line, and an option likewise.
  if (*manifestCommand && !winget) {
    std::fprintf(stderr,
                 "setupkit manifest: name the manifest's format: --winget\n"
                 "Run with --help for more information.\n");
    return kExitUsage;
  }

  try {
    if (*buildCommand) {
      if (*signOption) {
        // An empty path stands for an option that was not given, so Key and PasswordFile are set
        // only from real values.
        if (!signKey.empty())
          signing.Key = signKey;
        if (!passwordFile.empty())
          signing.PasswordFile = passwordFile;
        build.Signing = signing;
      }
      return RunBuild(build);
    }
    if (*inspectCommand)
      return RunInspect(installer, json, codePage);
    if (*extractCommand)
      return RunExtract(installer, folder, codePage);
    if (*manifestCommand)
      return RunWingetManifest(installer);
    if (*testCommand)
      return RunTest(test);
    // Reached only for verify, since require_subcommand(1) let one command through and the others
    // have returned above.
    return RunVerify(installer, codePage);
  } catch (const std::exception& error) {
    // Flushed first so that output already written comes before the error when both streams go to
    // one place. RunTest does not rely on this handler: it catches its own exceptions, because
    // there kExitFailure means findings.
    std::fflush(stdout);
    std::fprintf(stderr, "setupkit: %s\n", error.what());
    return kExitFailure;
  }
}
