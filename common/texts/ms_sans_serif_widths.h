#pragma once
// Made by scripts/ms_sans_serif_widths.py from Wine's ms_sans_serif.ttf (fonts-wine).
// The advance widths of MS Sans Serif, the installer window's face, for the printable
// ASCII characters 0x20 to 0x7E, in units of kMsSansSerifUnitsPerEm.

#include <array>
#include <cstdint>

namespace common {

inline constexpr int kMsSansSerifUnitsPerEm = 2048;

// clang-format off
inline constexpr std::array<std::uint16_t, 95> kMsSansSerifAsciiWidths = {
     315,  315,  472,  787,  787, 1417, 1102,  157,  // ' ' '!' '"' '#' '$' '%' '&' "'"
     472,  472,  472,  787,  315,  472,  315,  315,  // '(' ')' '*' '+' ',' '-' '.' '/'
     787,  787,  787,  787,  787,  787,  787,  787,  // '0' '1' '2' '3' '4' '5' '6' '7'
     787,  787,  315,  315,  787,  787,  787,  787,  // '8' '9' ':' ';' '<' '=' '>' '?'
    1575, 1102, 1102, 1102, 1102, 1102,  945, 1260,  // '@' 'A' 'B' 'C' 'D' 'E' 'F' 'G'
    1102,  472,  787,  945,  787, 1260, 1102, 1102,  // 'H' 'I' 'J' 'K' 'L' 'M' 'N' 'O'
     945, 1102, 1102, 1102,  787, 1102, 1102, 1417,  // 'P' 'Q' 'R' 'S' 'T' 'U' 'V' 'W'
    1102, 1102,  945,  315,  315,  315,  630,  787,  // 'X' 'Y' 'Z' '[' '\\' ']' '^' '_'
     472,  787,  787,  787,  787,  787,  472,  787,  // '`' 'a' 'b' 'c' 'd' 'e' 'f' 'g'
     787,  157,  157,  787,  157, 1260,  787,  787,  // 'h' 'i' 'j' 'k' 'l' 'm' 'n' 'o'
     787,  787,  472,  787,  472,  787,  630, 1102,  // 'p' 'q' 'r' 's' 't' 'u' 'v' 'w'
     630,  630,  787,  472,  472,  472,  787,  // 'x' 'y' 'z' '{' '|' '}' '~'
};
// clang-format on

}  // namespace common
