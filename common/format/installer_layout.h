#pragma once
// What an installer carries and what it leaves behind, named once for the builder, the installer,
// the uninstaller and the tools that inspect them.

#include <cstddef>
#include <cstdint>
#include <string>

namespace common {

// Payload resources of the installer module, all RCDATA.
inline constexpr std::uint16_t kUninstallerResource = 20001;  // compressed unInstall.exe
inline constexpr std::uint16_t kLicenceResource = 20002;      // compressed licence text
inline constexpr std::uint16_t kPackageResource = 20003;      // compressed package
inline constexpr std::uint16_t kConfigResource = 20004;       // SetupConfig, stored plain
inline constexpr std::uint16_t kExtraResource = 20005;        // ExtraRecord, only when asked for
inline constexpr std::uint16_t kFirstBackgroundResource =
    30000;  // JPEG of page 0; pages 1 to 4 follow

// RCDATA resource of unInstall.exe: the uninstaller's title when unInstall.ini gives none, bytes in
// the ANSI code page without a zero byte, at most kMaxUninstallerTitle of them. The builder writes
// the branding's window title there; an uninstaller without it uses its build's default.
inline constexpr std::uint16_t kUninstallerTitleResource = 120;
inline constexpr std::size_t kMaxUninstallerTitle = 255;

// The page backgrounds. The window's pages are 526 x 380 pixels at 96 pixels per inch, and the
// window is never shown at more than 4 times that size: a larger picture only costs memory. The
// builder refuses one, and the programs decode no picture of more pixels than this.
inline constexpr int kBackgroundDesignWidth = 526;
inline constexpr int kBackgroundDesignHeight = 380;
inline constexpr int kMaximumBackgroundScale = 4;
inline constexpr int kMaximumBackgroundWidth = kBackgroundDesignWidth * kMaximumBackgroundScale;
inline constexpr int kMaximumBackgroundHeight = kBackgroundDesignHeight * kMaximumBackgroundScale;

// Files the installation run writes into the installation directory, each after a backslash.
inline constexpr char kUninstallerFile[] = "unInstall.exe";
inline constexpr char kUninstallIniFile[] = "unInstall.ini";
inline constexpr char kInstalledFilesManifest[] = "UninstFile.txt";
inline constexpr char kCreatedDirsManifest[] = "UninstDir.txt";
inline constexpr char kComponentsManifest[] = "dll.txt";

// What each payload resource holds, for messages: "package", "licence", ...
inline std::string PayloadResourceName(std::uint16_t id) {
  switch (id) {
    case kUninstallerResource:
      return "uninstaller";
    case kLicenceResource:
      return "licence";
    case kPackageResource:
      return "package";
    case kConfigResource:
      return "configuration record";
    case kExtraResource:
      return "extra record";
    default:
      return "background picture";
  }
}

}  // namespace common
