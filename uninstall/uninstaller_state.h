#pragma once
// The language and product title of the uninstaller's windows, read from unInstall.ini by the
// confirmation window and kept for the others, and the product's installed-apps entry.

#include <string>

#include "common/texts/uninstall_texts.h"

namespace uninstall {

struct UninstallerState {
  int Language = 1;   // CurrentLanguage, as read (may lie outside 0 to 2)
  std::string Title;  // ProductTitle
  common::UninstallTexts Texts;
  std::string RegistrationId;  // the installed-apps entry's key; empty when there is none
};

// Reads InstallDir + "unInstall.ini" with its defaults: language 1 and the title the builder wrote
// into this program, else the build's default title.
UninstallerState ReadUninstallerState(const std::string& installDir);

}  // namespace uninstall
