// Prints how a CodePage converts every character, both ways: each single byte and each pair of
// bytes to UTF-8, and each Unicode character of the Basic Multilingual Plane to the code page.
// The Linux and the Windows build of setupkit must print the same (tests/win/setupkit).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/setupkit/system/code_page.h"

namespace {

void PrintHex(std::string_view bytes) {
  for (const char c : bytes)
    std::printf("%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
}

std::string Utf8Of(unsigned c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

void Decode(const setupkit::CodePage& codePage, std::string_view bytes) {
  const auto text = codePage.ToUtf8(bytes);
  if (!text)
    return;
  PrintHex(bytes);
  std::printf(" -> ");
  PrintHex(*text);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: code_page_table CODE-PAGE\n");
    return 2;
  }
  const setupkit::CodePage codePage(static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)));
  for (unsigned first = 1; first < 0x100; ++first) {
    std::string bytes(1, static_cast<char>(first));
    if (!codePage.leadBytes().IsLeadByte(static_cast<std::uint8_t>(first))) {
      Decode(codePage, bytes);
      continue;
    }
    for (unsigned second = 0x01; second < 0x100; ++second)
      Decode(codePage, bytes + static_cast<char>(second));
  }
  for (unsigned c = 1; c < 0x10000; ++c) {
    if (c >= 0xD800 && c < 0xE000)
      continue;  // surrogates are no characters of their own
    const auto bytes = codePage.FromUtf8(Utf8Of(c));
    if (!bytes)
      continue;
    std::printf("U+%04X <- ", c);
    PrintHex(*bytes);
    std::printf("\n");
  }
  return 0;
}
