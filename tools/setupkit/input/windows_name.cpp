#include "tools/setupkit/input/windows_name.h"

#include "common/paths/name_rules.h"

namespace setupkit {

std::optional<std::string> WindowsNameProblem(std::string_view name) {
  if (name.empty())
    return "it is empty";
  // UTF-8 has no double-byte characters: every byte below 0x80 is a character of its own.
  const auto fault = common::StrictNameFault(name, common::LeadByteSet{});
  if (!fault)
    return std::nullopt;
  if (fault->What == common::NameFault::Kind::Character) {
    if (static_cast<unsigned char>(fault->Refused) < 0x20)
      return "it contains a control character";
    return std::string("it contains the character '") + fault->Refused +
           "', which Windows reserves";
  }
  if (fault->What == common::NameFault::Kind::Ending)
    return "it ends with a dot or a blank, which Windows strips";
  return "it is the name of a Windows device";
}

}  // namespace setupkit
