/*
 * Builds the uninstaller's texts by joining table phrases around the product title, with the
 * language settled once before the first lookup.
 */
#include "common/texts/uninstall_texts.h"

#include "common/format/uninstall_settings.h"
#include "common/texts/localized_texts.h"

namespace common {

UninstallTexts UninstallTextsFor(int language, std::string_view productTitle) {
  const int shown = UninstallDisplayLanguage(language);
  // Dereferences the lookup without a test, so `shown` has to be 0, 1 or 2.
  const auto text = [shown](TextId id) { return std::string(*LocalizedText(id, shown)); };
  const std::string title(productTitle);
  return {.Title = title + text(TextId::UninstallerTitle),
          .Question1 = text(TextId::RemoveQuestion1),
          .Question2 = title + text(TextId::RemoveQuestion2),
          .Working = text(TextId::Uninstalling),
          .Finished = text(TextId::RemovedBeforeTitle) + title + text(TextId::RemovedAfterTitle)};
}

}  // namespace common
