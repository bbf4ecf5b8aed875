#pragma once
// The two number patterns the windows show.

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// "#,###": decimal digits with `thousandsSeparator` between groups of three counted from the
// right; zero gives no digit at all; a negative value gets a leading "-".
std::string FormatGrouped(std::int64_t value, std::string_view thousandsSeparator);

// "###%" for the fraction numerator / denominator (denominator > 0) times 100: rounded to a whole
// number with halves away from zero, then "%". A value that rounds to zero gives "%" alone.
std::string FormatPercent(std::int64_t numerator, std::int64_t denominator);

}  // namespace common
