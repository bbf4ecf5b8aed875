#pragma once
// A throw-away Wine prefix for `setupkit test`: Wine found on this machine, a prefix made in a
// temporary folder (or copied from a ready one), every Windows program run in it without a
// display, and at the end its wineserver stopped and the prefix deleted unless it is to be kept.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace setupkit {

struct WineOptions {
  // A program that runs Wine commands as `RUNNER PREFIX win32 PROGRAM [ARGS...]` and stops the
  // prefix's wineserver as `RUNNER PREFIX win32 --stop`; nothing: Wine itself, found by FindWine.
  std::optional<std::filesystem::path> Runner;
  // A ready prefix copied instead of making one.
  std::optional<std::filesystem::path> Template;
  // Where the prefix is made and left; nothing: a temporary folder, deleted at the end.
  std::optional<std::filesystem::path> Keep;
  // The ANSI code page the Windows programs run with: the installer's.
  unsigned CodePage = 1252;
};

// The wine program: SETUPKIT_WINE when set, else `wine` on PATH. Raises InputError saying what to
// install when there is none.
std::filesystem::path FindWine();

// The locale that gives Wine's programs `codePage` as their ANSI code page.
std::string LocaleForCodePage(unsigned codePage);

class WinePrefix {
 public:
  // Makes the prefix below `work` (or at options.Keep) with a runner script there that every
  // command goes through. Raises InputError when Wine is missing or the prefix cannot be made.
  WinePrefix(const WineOptions& options, const std::filesystem::path& work);
  ~WinePrefix();
  WinePrefix(const WinePrefix&) = delete;
  WinePrefix& operator=(const WinePrefix&) = delete;

  const std::filesystem::path& path() const noexcept { return prefix_; }
  std::filesystem::path driveC() const { return prefix_ / "drive_c"; }
  // The script that runs one Windows program in the prefix: `runner PROGRAM [ARGS...]`.
  const std::filesystem::path& runner() const noexcept { return runner_; }
  // What the runner runs Wine with, for messages.
  const std::string& wineName() const noexcept { return wineName_; }

  // Runs a Windows program (or a Wine command such as regedit) in the prefix with its output
  // going to `log`, and returns Wine's exit status (the program's exit code, cut to 8 bits).
  int Run(const std::vector<std::string>& arguments, const std::filesystem::path& log) const;

 private:
  void Create(const WineOptions& options, const std::filesystem::path& work);
  // Stops the prefix's wineserver and deletes the prefix unless it is kept.
  void End() noexcept;

  std::filesystem::path prefix_;
  std::filesystem::path runner_;
  std::string wineName_;
  bool keep_ = false;
};

}  // namespace setupkit
