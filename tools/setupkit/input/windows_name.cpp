#include "tools/setupkit/input/windows_name.h"

#include "common/paths/relative_path.h"

namespace setupkit {

std::optional<std::string> WindowsNameProblem(std::string_view name) {
  if (name.empty())
    return "it is empty";
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x20)
      return "it contains a control character";
    if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
      return std::string("it contains the character '") + c + "', which Windows reserves";
  }
  if (name.back() == '.' || name.back() == ' ')
    return "it ends with a dot or a blank, which Windows strips";
  if (common::IsDeviceName(name))
    return "it is the name of a Windows device";
  return std::nullopt;
}

}  // namespace setupkit
