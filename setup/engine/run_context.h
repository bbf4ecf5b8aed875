#pragma once
// The state one installation run shares between its phases.

#include <string>
#include <utility>
#include <vector>

#include "common/bytes/dbcs.h"
#include "setup/engine/install_view.h"
#include "setup/engine/progress_counter.h"

namespace setup {

// What the run created, in the order it created it: saved as UninstFile.txt and UninstDir.txt.
struct InstallLists {
  std::vector<std::string> CreatedDirs;
  std::vector<std::string> InstalledFiles;
};

struct RunContext {
  RunContext(std::string destDir, int language, common::LeadByteSet leadBytes, InstallView& view)
      : DestDir(std::move(destDir)),
        Language(language),
        LeadBytes(leadBytes),
        View(view),
        Progress(view) {}

  const std::string DestDir;  // without trailing separator
  const int Language;
  const common::LeadByteSet LeadBytes;  // of the system's ANSI code page
  InstallView& View;
  ProgressCounter Progress;
  InstallLists Lists;
};

}  // namespace setup
