/*
 * Converts text between UTF-8 and one code page through a pair of iconv handles, opened by the
 * constructor and reused by each conversion. Both directions share Convert, which resets its
 * handle first. FoldCase needs no iconv: it splits the bytes into characters by the lead-byte set
 * alone.
 */
#include "tools/setupkit/code_page.h"

#include <cerrno>

#include "tools/setupkit/errors.h"

namespace setupkit {
namespace {

void* Open(const std::string& to, const std::string& from, unsigned number) {
  iconv_t handle = iconv_open(to.c_str(), from.c_str());
  // iconv_open reports failure as -1 cast to the handle type, not as null.
  if (handle == reinterpret_cast<iconv_t>(-1)) {
    throw InputError("code page " + std::to_string(number) +
                     " is not known to this system's iconv");
  }
  return handle;
}

}  // namespace

CodePage::CodePage(unsigned number)
    : number_(number),
      leadBytes_(common::LeadByteSet::ForCodePage(number)),
      toCodePage_(Open("CP" + std::to_string(number), "UTF-8", number)),
      toUtf8_(Open("UTF-8", "CP" + std::to_string(number), number)) {}

// The handle's state changes even in the const callers, so threads sharing one object need a lock.
std::optional<std::string> CodePage::Convert(const Converter& converter, std::string_view input) {
  auto* handle = static_cast<iconv_t>(converter.get());
  iconv(handle, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  // Four bytes per input byte plus eight spare: 3 bytes of input get 20. Running out of room also
  // yields nothing.
  std::string out(input.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(input.data());  // iconv's interface is not const-correct
  std::size_t inLeft = input.size();
  char* next = out.data();
  std::size_t outLeft = out.size();
  if (iconv(handle, &in, &inLeft, &next, &outLeft) == static_cast<std::size_t>(-1))
    return std::nullopt;
  // A null input makes iconv write any closing bytes it still owes, so this must precede the
  // resize.
  if (iconv(handle, nullptr, nullptr, &next, &outLeft) == static_cast<std::size_t>(-1))
    return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

std::optional<std::string> CodePage::FromUtf8(std::string_view utf8) const {
  return Convert(toCodePage_, utf8);
}

std::optional<std::string> CodePage::ToUtf8(std::string_view bytes) const {
  return Convert(toUtf8_, bytes);
}

std::string CodePage::FoldCase(std::string_view bytes) const {
  std::string out;
  out.reserve(bytes.size());
  for (const std::string_view character : common::Characters(bytes, leadBytes_)) {
    const char c = character.front();
    // The size test matters because the second byte of a double-byte character can fall within 'a'
    // to 'z'.
    if (character.size() == 1 && c >= 'a' && c <= 'z')
      out += static_cast<char>(c - 'a' + 'A');
    else
      out += character;
  }
  return out;
}

}  // namespace setupkit
