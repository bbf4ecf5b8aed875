/*
 * Builds the state the windows share from the settings file, falling back to default settings when
 * the file is absent or unreadable.
 */
#include "uninstall/uninstaller_state.h"

#include <exception>

#include "common/format/installer_layout.h"
#include "common/format/uninstall_settings.h"
#include "platform/file_reader.h"
#include "platform/file_system.h"

namespace uninstall {

UninstallerState ReadUninstallerState(const std::string& installDir) {
  const std::string path = installDir + common::kUninstallIniFile;
  common::UninstallSettings settings;
  if (platform::FileExists(path)) {
    try {
      // The assignment happens only after both reading and parsing succeed, so a failure leaves
      // the defaults whole.
      settings = common::ReadUninstallSettings(platform::ReadWholeFile(path));
    } catch (const std::exception&) {
      // As the system's profile reader: a file it cannot read gives the defaults.
    }
  }
  UninstallerState state;
  state.Language = settings.Language;
  state.RegistrationId = settings.RegistrationId;
  state.Title = settings.Title.empty() ? std::string(UNINSTALL_DEFAULT_TITLE) : settings.Title;
  // The texts use the language derived by UninstallDisplayLanguage, while state.Language keeps the
  // number as read.
  state.Texts =
      common::UninstallTextsFor(common::UninstallDisplayLanguage(state.Language), state.Title);
  return state;
}

}  // namespace uninstall
