/*
 * Checks an installer file part by part and prints a line for each check, then a verdict that also
 * sets the exit code. RunVerify opens the file, picks the code page and hands each check to a
 * Checklist as a callable. A check fails by throwing: Problem throws for the rules written here,
 * and the reading and unpacking calls may throw on their own. Checklist catches that, prints the
 * reason and goes on, so one bad part does not hide the state of the others.
 */
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "common/paths/path_rules.h"
#include "common/paths/relative_path.h"
#include "tools/setupkit/commands/commands.h"
#include "tools/setupkit/installer/installer_file.h"
#include "tools/setupkit/pe/icon_file.h"
#include "tools/setupkit/pe/pe_image.h"

namespace setupkit {
namespace {

// Runs each check, prints its outcome, and remembers whether any failed.
class Checklist {
 public:
  // The check is called at once, before Run returns, so a lambda may capture the caller's locals
  // by reference. Only exceptions derived from std::exception count as a failed check; others pass
  // through.
  template <typename Check>
  void Run(const std::string& what, Check check) {
    try {
      check();
      std::printf("ok       %s\n", what.c_str());
    } catch (const std::exception& error) {
      std::printf("FAILED   %s: %s\n", what.c_str(), error.what());
      // Never set back to true, so one failure decides the verdict whatever follows.
      sound_ = false;
    }
  }
  bool sound() const noexcept { return sound_; }

 private:
  bool sound_ = true;
};

// Being noreturn, it lets the checks go on after a call as if the tested condition held.
[[noreturn]] void Problem(const std::string& reason) {
  throw std::runtime_error(reason);
}

// Stops at the first broken rule, so a record with several faults shows one of them per run.
void CheckConfig(const common::SetupConfig& config,
                 const std::array<std::optional<common::ByteView>, common::kBackgroundCount>& art,
                 const CodePage& codePage) {
  if (config.Language < 0 || config.Language > 2)
    Problem("language " + std::to_string(config.Language) + " is not 0, 1 or 2");
  if (config.RequiredBytes < 0)
    Problem("the required space is negative");
  // The builder writes 0 or 1; anything else the installer takes as 0.
  const auto flag = [](std::int32_t value, const std::string& what) {
    if (value != 0 && value != 1)
      Problem(what + " is " + std::to_string(value) + ", not 0 or 1");
  };
  flag(config.StartMenuFlag, "the start-menu shortcut flag");
  flag(config.DesktopFlag, "the desktop shortcut flag");
  // This has to come before the comparison with the pictures below, which takes 1 as set and every
  // other value as clear.
  for (std::size_t i = 0; i < config.BackgroundFlags.size(); ++i)
    flag(config.BackgroundFlags[i], "background flag " + std::to_string(i));
  if (!common::IsValidDestination(config.DefaultDir))
    Problem("the default directory \"" + config.DefaultDir + "\" is no full path on C to Z");
  // The installer refuses a group that is no single folder name.
  common::CheckSingleName(config.GroupName, "the group", codePage.leadBytes());
  // Flag and resource must agree both ways: a flag of 1 without its picture fails, and so does a
  // picture whose flag is 0.
  for (std::size_t i = 0; i < art.size(); ++i) {
    const bool flagged = config.BackgroundFlags[i] == 1;
    if (flagged != art[i].has_value()) {
      Problem("background flag " + std::to_string(i) + " is " +
              std::to_string(config.BackgroundFlags[i]) + " but resource " +
              std::to_string(common::kFirstBackgroundResource + i) +
              (art[i] ? " is present" : " is missing"));
    }
    const auto& jpeg = art[i];
    // A JPEG stream starts with the bytes FF D8. The size is tested first so that both can be
    // read; the rest of the picture is not decoded.
    if (jpeg && (jpeg->size() < 4 || (*jpeg)[0] != 0xFF || (*jpeg)[1] != 0xD8))
      Problem("resource " + std::to_string(common::kFirstBackgroundResource + i) +
              " is no JPEG picture");
  }
}

void CheckPackage(const common::Package& package, const CodePage& codePage) {
  if (package.TrailingBytes != 0)
    Problem(std::to_string(package.TrailingBytes) + " bytes follow the component list");
  // Paths are folded in the installer's code page because Windows file names ignore case: App.exe
  // and APP.EXE would be the same file on disk.
  std::set<std::string> files;
  for (const auto& file : package.Files) {
    if (!files.insert(codePage.FoldCase(file.RelativePath)).second)
      Problem("the file " + file.RelativePath + " is in the file table twice");
  }
  // Looks a path up with the same folding as the set was filled with, so a reference may differ in
  // case from the file table. The set must be complete before the first call.
  const auto known = [&](const std::string& path) {
    return files.contains(codePage.FoldCase(path));
  };
  if (!known(package.LaunchPath))
    Problem("the launch path \"" + package.LaunchPath + "\" names no file of the package");
  for (std::size_t i = 0; i < package.Shortcuts.size(); ++i) {
    const auto& s = package.Shortcuts[i];
    // Shortcuts are counted from 1 in messages: index 0 is "shortcut 1".
    const std::string label = "shortcut " + std::to_string(i + 1);
    // Unknown kinds are refused first, so the two tests below cover every kind that gets past
    // here.
    if (s.Kind != common::kShellLink && s.Kind != common::kInternetShortcut)
      Problem(label + " has the unknown kind " + std::to_string(s.Kind));
    if (s.Kind == common::kShellLink && !known(s.Target))
      Problem(label + " links to \"" + s.Target + "\", no file of the package");
    if (s.Kind == common::kInternetShortcut && (s.Target.empty() || s.LinkName.empty()))
      Problem(label + " is an Internet shortcut without a URL or a name");
    // An icon is optional, and an empty one is not looked at.
    if (!s.Icon.empty())
      CheckIconFile(s.Icon, "the icon of " + label);
  }
  for (const auto& component : package.Components) {
    if (!known(component))
      Problem("the component \"" + component + "\" names no file of the package");
  }
}

}  // namespace

// Opening the file and choosing the code page happen outside the checklist. An exception there
// leaves the function without a verdict, since nothing could be checked without them.
int RunVerify(const std::filesystem::path& path, std::optional<unsigned> codePageNumber) {
  const InstallerFile installer(path);
  const CodePage codePage(installer.CodePageToRead(codePageNumber).Number);
  std::printf("%s\n", installer.name().c_str());
  Checklist checks;
  const auto present = [&](std::uint16_t type, const char* what) {
    checks.Run(what, [&] {
      // Only the resource type is compared, so one resource of that type under any name is enough.
      const bool found =
          std::any_of(installer.resources().begin(), installer.resources().end(),
                      [&](const Resource& r) { return r.Type == ResourceName::FromId(type); });
      if (!found)
        Problem("missing");
    });
  };
  present(kGroupIconType, "the program icon");
  present(kManifestType, "the manifest");
  present(kVersionType, "the version record");

  checks.Run("20004 configuration record",
             [&] { CheckConfig(installer.Config(), installer.payload().Backgrounds, codePage); });
  // The image object is not used further: the check is that unpacking and construction finish
  // without throwing.
  checks.Run("20001 uninstaller", [&] {
    const PeImage program(installer.Unpack(common::kUninstallerResource),
                          "the unpacked uninstaller");
  });
  // A missing licence is no fault: the check is left out and no line is printed for it. The extra
  // record below is treated the same way.
  if (installer.payload().Licence) {
    checks.Run("20002 licence", [&] { installer.Unpack(common::kLicenceResource); });
  }
  checks.Run("20003 package", [&] {
    common::SkipFileData files;
    // Reading the package is itself part of the check. Only when it succeeds are the walked
    // contents tested for consistent references.
    CheckPackage(installer.ReadPackage(codePage, files).Walked, codePage);
  });
  if (installer.payload().Extra) {
    checks.Run("20005 extra record", [&] {
      // The window shows the vendor's texts as they are: each must be text of the code page.
      const auto extra = installer.Extra();
      // value_or returns a copy that the loop keeps alive until it ends. Without text overrides
      // the map is empty and nothing is decoded. The decoded text is dropped; only a throw
      // matters.
      for (const auto& [key, bytes] : extra->Texts.value_or(common::TextOverrides{}))
        InstallerFile::Decode(codePage, bytes, "a text of the window");
    });
    // An installer built before the checksums has none: it checks its package by reading it
    // through before it writes.
    checks.Run("20005 checksums", [&] {
      // The first mismatch ends the loop, so later checksums are not reported in that run.
      for (const InstallerFile::CheckedChecksum& checksum : installer.Checksums()) {
        if (checksum.Mismatch)
          Problem(*checksum.Mismatch);
      }
    });
  }
  std::printf("%s\n", checks.sound() ? "sound" : "NOT SOUND");
  return checks.sound() ? kExitSuccess : kExitFailure;
}

}  // namespace setupkit
