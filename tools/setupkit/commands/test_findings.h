#pragma once
// What `setupkit test` found wrong in an installation and removal under Wine, how each check turns
// what it saw into findings, and the report of them as text or JSON. Nothing here runs Wine: the
// checks take what was read from the prefix, so that they are tested without it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/format/extra_record.h"

namespace setupkit {

// One thing that is not as the installer says it should be: its kind, the file or registry key it
// is about, and what was expected and what was found there, all UTF-8.
struct Finding {
  std::string Kind;
  std::string Subject;
  std::string Expected;
  std::string Actual;

  bool operator==(const Finding&) const = default;
};

// The kinds of finding.
inline constexpr char kFileFinding[] = "file";                  // a payload file, installed
inline constexpr char kManifestFinding[] = "manifest";          // UninstFile.txt
inline constexpr char kShortcutFinding[] = "shortcut";          // a shortcut the record offers
inline constexpr char kRegistrationFinding[] = "registration";  // the installed-apps entry
inline constexpr char kRunFinding[] = "run";                    // a program's exit code
inline constexpr char kLeftFileFinding[] = "left file";         // on drive C after the removal only
inline constexpr char kLostFileFinding[] = "lost file";         // on drive C before only
inline constexpr char kLeftRegistryFinding[] = "left registry";  // in the registry after only
inline constexpr char kLostRegistryFinding[] = "lost registry";  // in the registry before only

// A payload file as the installer carries it: its path below the installation folder (UTF-8,
// '/' between the parts) and its bytes.
struct ExpectedFile {
  std::string Path;
  common::ByteView Bytes;
};

// Each payload file compared with the one below `folder` at its path: missing, not a file, or
// other bytes (the sizes and SHA-256 digests are named).
std::vector<Finding> CheckInstalledFiles(const std::vector<ExpectedFile>& files,
                                         const std::filesystem::path& folder);

// A line the manifest should hold: its bytes in the installer's code page, and the same as UTF-8
// for the report.
struct ManifestEntry {
  std::string Bytes;
  std::string Shown;
};

// Every entry of `expected` that the manifest text `manifest` does not list.
std::vector<Finding> CheckManifestLists(const std::vector<ManifestEntry>& expected,
                                        std::string_view manifest);

// The installed-apps entry in a registry listing (the lines of prefix_state.sh's OUT.registry)
// against the registration and the installation folder `folder` (a Windows path, UTF-8).
// `launch` is the launch path below it (with its leading backslash), empty when there is none.
// The key is looked for in the 32-bit view of a 64-bit registry and in a 32-bit one.
std::vector<Finding> CheckRegistration(const common::AppRegistration& registration,
                                       const std::string& folder, const std::string& launch,
                                       std::string_view registry);

// The differences prefix_state.sh's prefix_changes prints ("+ entry", "- entry"; drive C's paths
// start with "C:", the registry's lines with "[") as findings.
std::vector<Finding> PrefixChangeFindings(std::string_view changes);

// The outcome of a test: the installer, what was checked (a line each) and what was found.
struct TestReport {
  std::string Installer;
  std::vector<std::string> Checked;
  std::vector<Finding> Findings;
};

std::string ReportText(const TestReport& report);
std::string ReportJson(const TestReport& report);

}  // namespace setupkit
