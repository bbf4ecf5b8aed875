#pragma once
// The package's shortcut section: icon files, the shortcuts of each record and the uninstall
// shortcut.

#include <string>

#include "common/format/package_reader.h"
#include "setup/engine/create_shortcut.h"
#include "setup/engine/run_context.h"

namespace setup {

struct ShortcutChoices {
  bool StartMenu = false;  // start-menu shortcuts, in the group folder when there is one
  bool Desktop = false;    // desktop shortcuts
  std::string GroupName;
};

// Reads the whole shortcut section. When either kind of shortcut is chosen, writes each record's
// icon as n.ico (n counting the records from 1) into the destination, makes its shortcuts, and,
// for the start menu, the uninstall shortcut after the last record. Otherwise passes over it.
void InstallShortcuts(common::PackageReader& package, const ShortcutChoices& choices,
                      ShortcutMaker& maker, RunContext& run);

}  // namespace setup
