/*
 * Runs a typed destination through a chain of tests in which the first failure decides the refusal
 * and its message. The disk is asked last, only for a path that has passed the tests on its form
 * and length.
 */
#include "setup/engine/destination_checks.h"

#include "common/paths/path_rules.h"
#include "common/texts/install_messages.h"
#include "platform/code_page.h"
#include "platform/file_system.h"

namespace setup {

DestinationCheck CheckDestination(const std::string& typedText, int language,
                                  const common::WindowTexts& texts,
                                  const std::optional<common::InstallReach>& reach,
                                  const common::LeadByteSet& leadBytes,
                                  const std::optional<std::string>& replaced) {
  DestinationCheck check;
  check.DestDir = typedText;
  // Trimmed before the tests, so that they, the messages and the caller all see the same path.
  common::TrimPathTail(check.DestDir, leadBytes);
  if (!common::IsValidDestination(check.DestDir)) {
    check.Refusal = DestinationRefusal::Invalid;
    check.Message = texts.TextOrSimplified(common::TextRole::InvalidDestination, language);
  } else if (reach && !common::DestinationLeavesRoom(check.DestDir, *reach, leadBytes)) {
    // A destination too long for the package's paths would fail part-way through the files: it is
    // refused before anything is written.
    check.Refusal = DestinationRefusal::TooLong;
    check.Message = texts.TextOrSimplified(common::TextRole::DestinationTooLong, language);
  } else if (!(replaced && platform::EqualIgnoringCase(check.DestDir, *replaced)) &&
             !platform::DirectoryIsEmpty(check.DestDir)) {
    // Only the replaced folder itself may hold something: with C:\App replaced, c:\app passes, but
    // C:\App\Sub must be empty or missing.
    check.Refusal = DestinationRefusal::NotEmpty;
    check.Message = common::NotEmptyMessage(language, check.DestDir);
  } else {
    check.Accepted = true;
  }
  return check;
}

}  // namespace setup
