#include "platform/locale_settings.h"

#include <windows.h>

namespace platform {
namespace {

std::string ReadThousandsSeparator() {
  char buffer[8] = {};  // the system allows at most three characters and the zero
  const int length = GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, buffer, sizeof buffer);
  if (length <= 0)
    return ",";
  return std::string(buffer, static_cast<std::size_t>(length - 1));
}

}  // namespace

const std::string& ThousandsSeparator() {
  static const std::string separator = ReadThousandsSeparator();
  return separator;
}

}  // namespace platform
