// The test command: the installer run silently in a throw-away Wine prefix, what it installed
// compared with what it carries, then removed, and the prefix compared with what it was before.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "common/format/installer_layout.h"
#include "tools/setupkit/commands/commands.h"
#include "tools/setupkit/commands/test_findings.h"
#include "tools/setupkit/commands/wine_prefix.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/input/default_inputs.h"
#include "tools/setupkit/installer/installer_file.h"
#include "tools/setupkit/system/file_io.h"
#include "tools/setupkit/system/program_folder.h"
#include "tools/setupkit/system/tool_process.h"
#include "tools/setupkit/system/utf8_path.h"

namespace setupkit {
namespace fs = std::filesystem;
namespace {

// Where the product is installed: a folder of its own that the removal takes away again.
constexpr char kInstallFolder[] = "C:\\setupkit-test";
// The same folder as kInstallFolder, seen from the host below the prefix's drive C. The two must
// change together, or the checks look in a folder nothing was installed to.
constexpr char kInstallFolderOnDrive[] = "setupkit-test";

// Takes the bytes over one by one with no decoding, which suits logs and state lists that are only
// searched or shown.
std::string Text(const common::Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// A host path as Wine's drive Z: names it.
std::string OnDriveZ(const fs::path& path) {
  // Made absolute first, because drive Z: stands for the host's root and not for the current
  // folder: "/home/a/setup.exe" becomes "Z:\home\a\setup.exe".
  std::string out = "Z:" + Utf8(fs::absolute(path));
  for (char& c : out) {
    if (c == '/')
      c = '\\';
  }
  return out;
}

// The exit code a program's log ends with ("exit code N: ..."), which unlike Wine's exit status
// is not cut to 8 bits; Wine's status when the log has none.
std::string ExitCodeOf(const fs::path& log, int status) {
  // With an error_code a log that is missing or cannot be reached gives false here instead of an
  // exception, and the fallback below is used.
  std::error_code error;
  if (fs::is_regular_file(log, error)) {
    const std::string text = Text(ReadWholeFile(log));
    // Searched from the end, as an earlier line of the log might hold the same words.
    const std::size_t at = text.rfind("exit code ");
    if (at != std::string::npos) {
      // Cuts at the end of the line: "exit code 0: done\r\n" gives "exit code 0: done". A log
      // whose last line has no line end is taken to its end.
      const std::size_t end = text.find_first_of("\r\n", at);
      return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }
  }
  return "exit code " + std::to_string(status) + " (no log written)";
}

// The colon is part of the test. It rejects "exit code 0 (no log written)", so a program that
// ended with status 0 but left no log does not count as successful.
bool Succeeded(const std::string& exitCode) {
  return exitCode.starts_with("exit code 0:");
}

// The shared prefix-state functions, run by bash.
class PrefixState {
 public:
  // The prefix is held by reference and must outlive this object; the two paths are its own
  // copies.
  PrefixState(fs::path support, const WinePrefix& prefix, fs::path work)
      : support_(std::move(support)), prefix_(prefix), work_(std::move(work)) {}

  // Snapshot `name` of drive C and the registry: work/name.files and work/name.registry.
  void Take(const std::string& name) const {
    const fs::path log = work_ / (name + ".log");
    // The arguments start at $2 because Bash puts the support script in $1.
    if (Bash("prefix_state \"$2\" \"$3\" \"$4\"",
             {Utf8(prefix_.runner()), Utf8(prefix_.path()), Utf8(work_ / name)}, log) != 0) {
      throw InputError("cannot take the prefix's state: " + Text(ReadWholeFile(log)));
    }
  }
  // Reads a list that an earlier Take with the same name has written; without it there is no file
  // to read.
  std::string Registry(const std::string& name) const {
    return Text(ReadWholeFile(work_ / (name + ".registry")));
  }
  std::size_t Lines(const std::string& name, const char* kind) const {
    // `kind` is the list's file extension, "files" or "registry". Line ends are counted, so a last
    // line without one would not be included.
    const std::string text = Text(ReadWholeFile(work_ / (name + "." + kind)));
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  }
  // The entries of `after`'s lists that `before` lacks and the other way round.
  std::string Changes(const std::string& before, const std::string& after) const {
    // One file serves both outcomes: on success it holds the differences, on failure what bash
    // printed, which goes into the error. For "before" and "after" it is before-after.changes.
    const fs::path out = work_ / (before + "-" + after + ".changes");
    if (Bash("prefix_changes \"$2\" \"$3\"", {Utf8(work_ / before), Utf8(work_ / after)}, out) != 0)
      throw InputError("cannot compare the prefix's states: " + Text(ReadWholeFile(out)));
    return Text(ReadWholeFile(out));
  }

 private:
  int Bash(const std::string& call, const std::vector<std::string>& arguments,
           const fs::path& log) const {
    // With bash -c the first word after the script becomes $0, here "prefix-state"; the support
    // script is then $1 and the caller's arguments begin at $2. Passing paths as arguments, and
    // quoting them in the call, keeps one with spaces or quotes a single word. The && stops the
    // call when the support script cannot be sourced.
    std::vector<std::string> command{"bash", "-c", "source \"$1\" && " + call, "prefix-state",
                                     Utf8(support_)};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunTool(command, log);
  }

  fs::path support_;
  const WinePrefix& prefix_;
  fs::path work_;
};

// Waits until the uninstaller's clean-up script has taken the installation folder and its own
// folder in the temporary folders away.
void WaitForCleanUp(const fs::path& driveC, const fs::path& installed) {
  // Looks for an entry named "unInstall-..." directly inside a folder called Temp or temp, in any
  // user's profile or the Windows folder. Both spellings are tested since the host's file names
  // may be case-sensitive. The error_code forms end the walk of a base, without throwing, when a
  // folder vanishes during it.
  const auto scriptLeft = [&] {
    std::error_code error;
    for (const fs::path& base : {driveC / "users", driveC / "windows" / "temp"}) {
      for (auto it = fs::recursive_directory_iterator(base, error);
           !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const std::string name = Utf8(it->path().filename());
        const std::string parent = Utf8(it->path().parent_path().filename());
        if (name.starts_with("unInstall-") && (parent == "Temp" || parent == "temp"))
          return true;
      }
    }
    return false;
  };
  // A bound on the wait, on a clock that changes of the system time do not move. Running out of
  // time is no error here: the caller goes on to the "after" snapshot with whatever is still
  // there.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  std::error_code error;
  while (std::chrono::steady_clock::now() < deadline &&
         (fs::exists(installed, error) || scriptLeft()))
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
}

// The file name of a package path without its extension: what an unnamed shell link is called.
std::string StemOf(const std::string& path) {
  // "bin\app.exe" gives "app" and "a.b.exe" gives "a.b", as only the last dot counts. A name whose
  // sole dot comes first, such as ".profile", is kept whole rather than becoming empty.
  const std::size_t slash = path.find_last_of('\\');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Every shortcut the configuration offers, found in some user's profile (or the shared one).
std::vector<Finding> CheckShortcuts(const InstallerFile& installer, const CodePage& codePage,
                                    const common::Package& package, const fs::path& driveC,
                                    std::size_t& checked) {
  const common::SetupConfig config = installer.Config();
  const auto decode = [&](std::string_view bytes, const char* what) {
    return InstallerFile::Decode(codePage, bytes, installer.name() + ": " + what);
  };
  // The lists start with the shared folders, and the loop adds those of each user, because the
  // profile that received a shortcut is not known beforehand. If the users folder cannot be
  // listed, the shared ones alone are searched.
  std::vector<fs::path> startMenus{driveC / "ProgramData/Microsoft/Windows/Start Menu/Programs"};
  std::vector<fs::path> desktops{driveC / "users/Public/Desktop"};
  std::error_code error;
  for (const auto& user : fs::directory_iterator(driveC / "users", error)) {
    startMenus.push_back(user.path() / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs");
    desktops.push_back(user.path() / "Desktop");
  }
  const std::string group = decode(config.GroupName, "the group name");
  std::vector<Finding> findings;
  // One call is one expected shortcut. It is counted whether found or not, and a match below any
  // of the bases satisfies it, so a missing shortcut gives one finding and not one per profile.
  const auto expect = [&](const std::vector<fs::path>& bases, const std::string& where,
                          const std::string& relative) {
    ++checked;
    for (const fs::path& base : bases) {
      if (fs::is_regular_file(base / PathFromUtf8(relative), error))
        return;
    }
    findings.push_back({kShortcutFinding, where + "/" + relative, "a shortcut", "missing"});
  };
  for (const common::ShortcutRecord& record : package.Shortcuts) {
    // The kind decides both the extension and the fallback: a shell link without a name is called
    // after its target, so "bin\app.exe" is looked for as app.lnk. Every other kind is looked for
    // with .url, under its stored name.
    const bool link = record.Kind == common::kShellLink;
    const std::string name =
        decode(record.LinkName.empty() && link ? StemOf(record.Target) : record.LinkName,
               "a shortcut name");
    const std::string file = name + (link ? ".lnk" : ".url");
    // The two flags are independent, so one record can be expected in both places: two shortcuts
    // with both flags set make four checks. The group folder applies to the start menu alone, and
    // an empty group puts the file directly under Programs.
    if (config.StartMenuFlag == 1)
      expect(startMenus, "Start Menu/Programs", group.empty() ? file : group + "/" + file);
    if (config.DesktopFlag == 1)
      expect(desktops, "Desktop", file);
  }
  return findings;
}

// Each file's data of the package, kept to be compared with what the installer wrote.
class KeptFiles final : public common::PackageFileSink {
 public:
  void Begin(std::size_t, const common::PackageFileEntry& entry) override {
    // Opens a new buffer for each file, even an empty one, and Write appends to the newest. The
    // index argument is not used, so data[i] belongs to package.Files[i] because the files arrive
    // in that order.
    data.emplace_back().reserve(static_cast<std::size_t>(entry.Size));
  }
  void Write(common::ByteView piece) override {
    data.back().insert(data.back().end(), piece.begin(), piece.end());
  }
  void End() override {}

  // Holds the package's whole file data in memory until the test ends.
  std::vector<common::Bytes> data;
};

// 1 gives "1 shortcut"; 0 and 2 give "0 shortcuts" and "2 shortcuts".
std::string Plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// Separates two kinds of failure. What the installer did wrong becomes a finding, and the test
// goes on; what keeps the test from running is thrown and ends it with another exit status and no
// report. Checked lists what was looked at, whether or not it held.
int RunTest(const TestOptions& options) {
  TestReport report;
  try {
    const InstallerFile installer(options.Installer);
    report.Installer = installer.name();
    const CodePage codePage(installer.CodePageToRead(std::nullopt).Number);
    // Filled by ReadPackage below and compared with the installed files later, so both must live
    // to the end of the checks.
    KeptFiles kept;
    const common::StreamedPackage streamed = installer.ReadPackage(codePage, kept);
    const common::Package& package = streamed.Walked;
    const std::optional<common::ExtraRecord> extra = installer.Extra();
    const auto decode = [&](std::string_view bytes, const char* what) {
      return InstallerFile::Decode(codePage, bytes, installer.name() + ": " + what);
    };
    const fs::path support = DefaultSupportFile(RunningProgramFolder(), "prefix_state.sh");

    // The order of these declarations matters: locals are destroyed in reverse, so the state and
    // the prefix, both built on work.path(), go before the scratch folder does.
    const ScratchFolder work(fs::temp_directory_path() / "setupkit-test");
    const WinePrefix prefix(
        {options.WineRunner, options.PrefixTemplate, options.KeepPrefix, codePage.number()},
        work.path());
    const PrefixState state(support, prefix, work.path());
    const std::string setup = OnDriveZ(options.Installer);

    // The switch list of a silent run writes nothing: it shows that 32-bit programs start here.
    const int probe = prefix.Run({setup, "/S", "/?"}, work / "probe.log");
    // A failure here says something about the machine and not about the installer, so it is thrown
    // instead of reported as a finding. The probe's log is put into the message.
    if (probe != 0) {
      throw InputError(
          "the 32-bit installer does not run under " + prefix.wineName() + " (exit status " +
          std::to_string(probe) + "): " + Text(ReadWholeFile(work / "probe.log")) +
          "32-bit Windows programs need Debian's wine32:i386 (dpkg --add-architecture i386 && "
          "apt-get update && apt-get install wine32:i386); where the kernel runs no 32-bit "
          "code, pass --wine-runner with a runner that starts Wine under qemu-user");
    }
    // Taken after the probe, so that anything Wine sets up at its first start is in this snapshot
    // and does not show up later as a change made by the installer.
    state.Take("before");

    // The installer's own log, while install.out takes what the process prints. It is named
    // through drive Z:, in the scratch folder, so it does not count as a file left on drive C.
    const fs::path installLog = work / "install.log";
    const std::string installed =
        ExitCodeOf(installLog, prefix.Run({setup, "/S", "/LOG=" + OnDriveZ(installLog),
                                           std::string("/D=") + kInstallFolder},  // /D= comes last
                                          work / "install.out"));
    report.Checked.push_back(std::string("setup.exe /S /D=") + kInstallFolder + ": " + installed);
    // Without an installation there is nothing to check or remove, so the whole branch is skipped.
    // The snapshots are still compared below, which shows what a failed installation left behind.
    if (!Succeeded(installed)) {
      report.Findings.push_back({kRunFinding, "setup.exe /S", "exit code 0", installed});
    } else {
      const fs::path folder = prefix.driveC() / kInstallFolderOnDrive;
      // Runs on the host, not under Wine, and gets the folder's host path. It comes before the
      // file checks, so a payload file it alters is reported as different.
      if (options.AfterInstall) {
        const int status =
            RunTool({Utf8(*options.AfterInstall), Utf8(folder)}, work / "after-install.log");
        report.Checked.push_back("after the installation, " + Utf8(*options.AfterInstall) +
                                 ": exit status " + std::to_string(status));
        if (status != 0)
          report.Findings.push_back({kRunFinding, Utf8(*options.AfterInstall), "exit status 0",
                                     "exit status " + std::to_string(status)});
      }

      std::vector<ExpectedFile> files;
      std::vector<ManifestEntry> entries;
      // The same index reads the entry and its kept data.
      for (std::size_t i = 0; i < package.Files.size(); ++i) {
        const std::string& relative = package.Files[i].RelativePath;
        // Decoded before the backslashes are turned: in a double-byte code page such as 936 the
        // second byte of a character can equal a backslash, and replacing raw bytes would break
        // that character.
        std::string path = decode(relative, "a file path");
        for (char& c : path) {
          if (c == '\\')
            c = '/';
        }
        // A leading slash is dropped, so "\bin\app.exe" is expected at "bin/app.exe". Left in
        // place it would make the path absolute, and joining it to a folder would then discard the
        // folder.
        files.push_back({path.substr(path.starts_with('/') ? 1 : 0), kept.data[i]});
        // Each entry holds the path twice, in the installer's own bytes and in UTF-8. For
        // "\bin\app.exe" both read C:\setupkit-test\bin\app.exe; they differ once a name goes
        // beyond ASCII.
        entries.push_back(
            {kInstallFolder + relative, kInstallFolder + decode(relative, "a file path")});
      }
      auto found = CheckInstalledFiles(files, folder);
      report.Findings.insert(report.Findings.end(), found.begin(), found.end());
      report.Checked.push_back(Plural(files.size(), "payload file", "payload files") +
                               ", byte for byte");

      std::error_code error;
      const fs::path manifest = folder / common::kInstalledFilesManifest;
      // Tested first so that a missing manifest is a finding about the installer; reading it
      // blindly would end the test as one that could not run.
      if (fs::is_regular_file(manifest, error)) {
        found = CheckManifestLists(entries, Text(ReadWholeFile(manifest)));
        report.Findings.insert(report.Findings.end(), found.begin(), found.end());
      } else {
        report.Findings.push_back(
            {kManifestFinding, common::kInstalledFilesManifest, "the file", "missing"});
      }
      report.Checked.push_back(std::string("the manifest ") + common::kInstalledFilesManifest +
                               " lists them");

      // Counted up by CheckShortcuts through the reference, so the report can state how many were
      // looked for even when none is missing.
      std::size_t shortcuts = 0;
      found = CheckShortcuts(installer, codePage, package, prefix.driveC(), shortcuts);
      report.Findings.insert(report.Findings.end(), found.begin(), found.end());
      report.Checked.push_back(Plural(shortcuts, "shortcut", "shortcuts"));

      // This extra snapshot has to be taken between installation and removal, the only time the
      // entry should exist. An installer without a registration skips it.
      if (extra && extra->Registration) {
        state.Take("installed");
        found = CheckRegistration(*extra->Registration, kInstallFolder,
                                  decode(package.LaunchPath, "the launch path"),
                                  state.Registry("installed"));
        report.Findings.insert(report.Findings.end(), found.begin(), found.end());
        report.Checked.push_back("the installed-apps entry " + extra->Registration->Id);
      }

      // Kept in the scratch folder, since the installation folder disappears with the removal.
      const fs::path removeLog = work / "uninstall.log";
      const std::string removed = ExitCodeOf(
          removeLog, prefix.Run({std::string(kInstallFolder) + "\\" + common::kUninstallerFile,
                                 "/S", "/LOG=" + OnDriveZ(removeLog)},
                                work / "uninstall.out"));
      report.Checked.push_back(std::string("unInstall.exe /S: ") + removed);
      // A failed removal does not stop the test: the wait and the comparison that follow show what
      // it left.
      if (!Succeeded(removed))
        report.Findings.push_back({kRunFinding, "unInstall.exe /S", "exit code 0", removed});
      // Must come before the "after" snapshot, or files still being cleaned up would be reported
      // as left behind.
      WaitForCleanUp(prefix.driveC(), folder);
    }

    // Outside the branch above, so that it runs after a failed installation as well.
    state.Take("after");
    const auto changes = PrefixChangeFindings(state.Changes("before", "after"));
    report.Findings.insert(report.Findings.end(), changes.begin(), changes.end());
    report.Checked.push_back("drive C and the registry before and after: " +
                             std::to_string(state.Lines("after", "files")) + " paths, " +
                             std::to_string(state.Lines("after", "registry")) + " registry lines");
  } catch (const std::exception& error) {
    // Caught here and not in main, whose handler returns kExitFailure, the status that means
    // findings for this command. The report collected so far is dropped.
    std::fflush(stdout);
    std::fprintf(stderr, "setupkit test: %s\n", error.what());
    return kExitUsage;
  }
  // The report is printed once, complete, in either format. The exit status depends on the
  // findings alone, not on the format.
  const std::string text = options.Json ? ReportJson(report) : ReportText(report);
  std::fputs(text.c_str(), stdout);
  return report.Findings.empty() ? kExitSuccess : kExitFailure;
}

}  // namespace setupkit
