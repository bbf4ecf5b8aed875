// unInstall.ini's reader on any text. It has no error: what it cannot use gives the defaults.
// The language shown is always one of the three, and settings the installer could have written
// (a language of 0 to 2, a title on one line) come back the same from the installer's text.

#include "common/format/manifest_list.h"
#include "common/format/uninstall_settings.h"
#include "fuzz/fuzz_input.h"

namespace {

// A title that reads back as itself: one line, no blank at either end and no enclosing pair of
// quotes for the reader to take off.
bool WritableTitle(std::string_view title) {
  if (title.find_first_of("\r\n") != std::string_view::npos)
    return false;
  if (title.empty())
    return true;
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  const bool quoted = title.size() >= 2 && (title.front() == '"' || title.front() == '\'') &&
                      title.back() == title.front();
  return !blank(title.front()) && !blank(title.back()) && !quoted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const common::UninstallSettings settings = common::ReadUninstallSettings(fuzz::Text(data, size));
  const int shown = common::UninstallDisplayLanguage(settings.Language);
  if (shown < 0 || shown > 2)
    fuzz::Broken("a display language outside 0 to 2");
  if (shown == settings.Language && WritableTitle(settings.Title)) {
    const common::UninstallSettings again =
        common::ReadUninstallSettings(common::UninstallIniText(settings.Language, settings.Title));
    if (again.Language != settings.Language || again.Title != settings.Title)
      fuzz::Broken("settings written by the installer's text read back differently");
  }
  return 0;
}
