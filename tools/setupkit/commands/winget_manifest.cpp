/*
 * Turns an installer into YAML by plain string appends, so the blanks inside the literals are the
 * document's structure. WingetInstallerYaml first has RequireInstaller turn away a file that lacks
 * a payload resource, then writes the entry line by line from the machine type, the manifest's
 * execution level, the exit code table and the optional registration. The registration's texts go
 * through Quoted, which escapes whatever PrintableInYaml refuses. A value that cannot be written
 * raises InputError, so a caller gets the whole text or none.
 */
#include "tools/setupkit/commands/winget_manifest.h"

#include <cstdio>
#include <optional>
#include <regex>
#include <string_view>

#include "common/bytes/utf8.h"
#include "common/format/installer_layout.h"
#include "common/run/exit_codes.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/pe/resource_tree.h"

namespace setupkit {
namespace {

// The installer's switches, as common/run/command_line.h reads them. winget puts the log switch
// before the location one, which ends the line: /D= takes the rest of the line, blanks included.
// A log path may hold blanks too (a user's profile folder), so its value is quoted.
constexpr char kSilentSwitch[] = "/S";
constexpr char kPassiveSwitch[] = "/P";
constexpr char kLocationSwitch[] = "/D=<INSTALLPATH>";
constexpr char kLogSwitch[] = "/LOG=\"<LOGPATH>\"";

// YAML's printable characters, less the ones YAML 1.1 readers take as line breaks (U+0085,
// U+2028, U+2029) and the byte-order mark.
bool PrintableInYaml(char32_t c) {
  // U+2028, U+2029 and U+FEFF lie inside the ranges below, so they must be turned away first.
  if (c == 0x85 || c == 0x2028 || c == 0x2029 || c == 0xFEFF)
    return false;
  // Tab, CR and LF fall outside too, so Quoted escapes them and a scalar stays on one line.
  return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// `utf8` as a double-quoted YAML scalar: quotes, backslashes and what is not printable escaped.
std::string Quoted(std::string_view utf8, const std::string& what) {
  // The conversion is also the check of the input; `what` only names the text in the error.
  const auto units = common::Utf8ToUtf16(utf8);
  if (!units)
    throw InputError(what + " is no UTF-8");
  std::string out = "\"";
  for (std::size_t i = 0; i < units->size(); ++i) {
    char32_t c = (*units)[i];
    std::size_t count = 1;
    if (c >= 0xD800 && c <= 0xDBFF) {  // a valid pair: the text came from UTF-8
      // Joins the pair into one character: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // U+1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + ((*units)[i + 1] - 0xDC00);
      count = 2;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (PrintableInYaml(c)) {
      out += *common::Utf16ToUtf8(std::u16string_view(*units).substr(i, count));
    } else {
      char escape[12];
      std::snprintf(escape, sizeof escape, c < 0x100 ? "\\x%02X" : "\\u%04X",
                    static_cast<unsigned>(c));
      out += escape;
    }
    // Skips the second half of a pair; the loop itself steps over the first unit.
    i += count - 1;
  }
  return out + "\"";
}

const char* Architecture(const InstallerFile& installer) {
  switch (installer.machine()) {
    case 0x014C:
      return "x86";
    case 0x8664:
      return "x64";
    case 0xAA64:
      return "arm64";
    default: {
      char machine[8];
      std::snprintf(machine, sizeof machine, "0x%04X", installer.machine());
      throw InputError(installer.name() + ": the machine type " + machine +
                       " is no architecture winget knows");
    }
  }
}

// The requestedExecutionLevel of the program's manifest resource, or nothing without one.
std::optional<std::string> RequestedExecutionLevel(const ResourceList& resources) {
  // The blank or start of text before `level` keeps the pattern from matching the tail of a longer
  // attribute name.
  static const std::regex kLevel(R"((?:^|\s)level\s*=\s*["']([^"']*)["'])");
  for (const Resource& r : resources) {
    if (r.Type != ResourceName::FromId(kManifestType))
      continue;
    const std::string_view xml(reinterpret_cast<const char*>(r.Data.data()), r.Data.size());
    const std::size_t element = xml.find("requestedExecutionLevel");
    if (element == std::string_view::npos)
      continue;
    // Ending at '>' keeps a `level` attribute of a later element out of the search. Without a '>'
    // the length is huge and substr cuts it at the end of the text.
    const std::string_view tag = xml.substr(element, xml.find('>', element) - element);
    std::match_results<std::string_view::const_iterator> match;
    if (std::regex_search(tag.begin(), tag.end(), match, kLevel))
      return match[1].str();
  }
  return std::nullopt;
}

void RequireInstaller(const InstallerFile& installer) {
  const StoredPayload& payload = installer.payload();
  // Checked in this order, and the first resource that is absent is the one the error names.
  for (const auto& [id, present] :
       {std::pair{common::kConfigResource, payload.Config.has_value()},
        std::pair{common::kPackageResource, payload.Package.has_value()},
        std::pair{common::kUninstallerResource, payload.Uninstaller.has_value()}}) {
    if (!present) {
      throw InputError(installer.name() + ": not an installer built by setupkit: it has no " +
                       "resource " + std::to_string(id) + " (" + common::PayloadResourceName(id) +
                       ")");
    }
  }
  installer.Config();  // the record's size
}

}  // namespace

std::string WingetInstallerYaml(const InstallerFile& installer, const std::string& sha256) {
  // Comes before the other reads, so that a program of another kind is refused with the message
  // about its missing resource.
  RequireInstaller(installer);
  const std::optional<common::ExtraRecord> extra = installer.Extra();
  std::string yaml =
      "# The installer part of a winget manifest, read from the installer by setupkit.\n"
      "# Add the InstallerUrl to the entry, and PackageIdentifier, PackageVersion,\n"
      "# ManifestType: installer and ManifestVersion (1.10.0 or later) around it.\n"
      "Installers:\n";
  yaml += "  - Architecture: " + std::string(Architecture(installer)) + "\n";
  yaml += "    InstallerType: exe\n";
  yaml += "    Scope: machine\n";
  yaml += "    InstallerSha256: " + sha256 + "\n";
  // An absent level never equals the word, so a program without a manifest, like one that asks for
  // asInvoker, gets no ElevationRequirement line.
  if (RequestedExecutionLevel(installer.resources()) == "requireAdministrator")
    yaml += "    ElevationRequirement: elevatesSelf\n";
  yaml += "    InstallModes:\n      - interactive\n      - silent\n      - silentWithProgress\n";
  yaml += "    InstallerSwitches:\n";
  // The switches are ASCII constants, so Quoted cannot fail on them and needs no name for its
  // error.
  yaml += "      Silent: " + Quoted(kSilentSwitch, "") + "\n";
  yaml += "      SilentWithProgress: " + Quoted(kPassiveSwitch, "") + "\n";
  yaml += "      InstallLocation: " + Quoted(kLocationSwitch, "") + "\n";
  // The switch holds quotes of its own, which Quoted turns into \" inside the scalar.
  yaml += "      Log: " + Quoted(kLogSwitch, "") + "\n";
  yaml += "    ExpectedReturnCodes:\n";
  for (const common::ExitCodeInfo& info : common::ExitCodeTable()) {
    // Only failures that the installer itself returns and that have a winget response are listed.
    if (!info.Installer || info.Code == common::ExitCode::Success || info.WingetResponse.empty())
      continue;
    yaml += "      - InstallerReturnCode: " + std::to_string(common::ToInt(info.Code)) + "\n";
    yaml += "        ReturnResponse: " + std::string(info.WingetResponse) + "\n";
  }
  if (extra && extra->Registration) {
    const common::AppRegistration& r = *extra->Registration;
    // Quoted gets this with the field's name added, so that text that is no UTF-8 is reported by
    // file and field.
    const std::string what = installer.name() + ": the registration's ";
    yaml += "    AppsAndFeaturesEntries:\n";
    yaml += "      - DisplayName: " + Quoted(r.Name, what + "Name") + "\n";
    yaml += "        DisplayVersion: " + Quoted(r.Version, what + "Version") + "\n";
    yaml += "        Publisher: " + Quoted(r.Publisher, what + "Publisher") + "\n";
    yaml += "        ProductCode: " + Quoted(r.Id, what + "Id") + "\n";
  }
  return yaml;
}

}  // namespace setupkit
