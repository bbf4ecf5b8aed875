#include "common/texts/number_format.h"

#include "common/bytes/errors.h"

namespace common {

std::string FormatGrouped(std::int64_t value, std::string_view thousandsSeparator) {
  if (value == 0)
    return {};
  // Work on the magnitude as unsigned so that the most negative value has one too.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits;
  int inGroup = 0;
  while (magnitude != 0) {
    if (inGroup == 3) {
      digits.insert(0, thousandsSeparator);
      inGroup = 0;
    }
    digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
    ++inGroup;
  }
  return value < 0 ? "-" + digits : digits;
}

std::string FormatPercent(std::int64_t numerator, std::int64_t denominator) {
  if (denominator <= 0)
    throw InvalidArgument("FormatPercent: the denominator must be positive");
  const bool negative = numerator < 0;
  const std::uint64_t scaled = (negative ? 0 - static_cast<std::uint64_t>(numerator)
                                         : static_cast<std::uint64_t>(numerator)) *
                               100;
  const auto d = static_cast<std::uint64_t>(denominator);
  std::uint64_t rounded = scaled / d;
  if (2 * (scaled % d) >= d)
    ++rounded;  // an exact half goes away from zero
  if (rounded == 0)
    return "%";
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "-" + std::string.
  std::string text = negative ? "-" : "";
  text += std::to_string(rounded);
  text += '%';
  return text;
}

}  // namespace common
