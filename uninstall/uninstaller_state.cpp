#include "uninstall/uninstaller_state.h"

#include <exception>
#include <optional>
#include <string_view>

#include "common/format/installer_layout.h"
#include "common/format/uninstall_settings.h"
#include "platform/file_reader.h"
#include "platform/file_system.h"
#include "platform/resources.h"

namespace uninstall {

UninstallerState ReadUninstallerState(const std::string& installDir) {
  const std::string path = installDir + common::kUninstallIniFile;
  common::UninstallSettings settings;
  if (platform::FileExists(path)) {
    try {
      settings = common::ReadUninstallSettings(platform::ReadWholeFile(path));
    } catch (const std::exception&) {
      // As the system's profile reader: a file it cannot read gives the defaults.
    }
  }
  UninstallerState state;
  state.Language = settings.Language;
  state.RegistrationId = settings.RegistrationId;
  std::optional<std::string_view> titleResource;
  if (platform::ResourceExists(common::kUninstallerTitleResource)) {
    const common::ByteView bytes = platform::OpenResource(common::kUninstallerTitleResource);
    titleResource = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  state.Title = common::UninstallerTitle(settings, titleResource, UNINSTALL_DEFAULT_TITLE);
  state.Texts =
      common::UninstallTextsFor(common::UninstallDisplayLanguage(state.Language), state.Title);
  return state;
}

}  // namespace uninstall
