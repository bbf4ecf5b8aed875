#pragma once
// The state one installation run shares between its phases.

#include <string>
#include <utility>
#include <vector>

#include <cstdint>

#include "common/bytes/dbcs.h"
#include "common/run/run_log.h"
#include "common/texts/window_texts.h"
#include "setup/engine/install_view.h"
#include "setup/engine/progress_counter.h"

namespace setup {

// What the run created, in the order it created it: saved as UninstFile.txt and UninstDir.txt.
struct InstallLists {
  std::vector<std::string> CreatedDirs;
  std::vector<std::string> InstalledFiles;
};

struct RunContext {
  RunContext(std::string destDir, int language, const common::WindowTexts& texts,
             common::LeadByteSet leadBytes, InstallView& view, common::RunLog& log)
      : DestDir(std::move(destDir)),
        Language(language),
        Texts(texts),
        LeadBytes(leadBytes),
        View(view),
        Log(log),
        Progress(view) {}

  const std::string DestDir;  // without trailing separator
  const int Language;
  const common::WindowTexts& Texts;     // the texts of its boxes, the vendor's where given
  const common::LeadByteSet LeadBytes;  // of the system's ANSI code page
  InstallView& View;
  common::RunLog& Log;
  ProgressCounter Progress;
  InstallLists Lists;
  // The bytes of the files the run wrote into the destination, for the installed-apps entry.
  std::uint64_t BytesWritten = 0;
};

}  // namespace setup
