/*
 * Converts text between UTF-8 and a numbered code page through two iconv handles, one for each
 * direction, opened when a CodePage is constructed. FromUtf8 and ToUtf8 both run through Convert,
 * which gives nullopt for input that iconv refuses. A handle carries conversion state that changes
 * even in these const methods, so one CodePage must not convert in two threads at once.
 */
#include <iconv.h>

#include <cerrno>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/system/code_page.h"

namespace setupkit {
namespace {

iconv_t Open(const std::string& to, const std::string& from, unsigned number) {
  iconv_t handle = iconv_open(to.c_str(), from.c_str());
  // iconv_open reports failure as -1 cast to the handle type, so a test for null would miss it.
  if (handle == reinterpret_cast<iconv_t>(-1)) {
    throw InputError("code page " + std::to_string(number) +
                     " is not known to this system's iconv");
  }
  return handle;
}

std::optional<std::string> Convert(iconv_t handle, std::string_view input) {
  iconv(handle, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  // Four bytes of room for each input byte and 8 spare: 3 bytes of input get 20, and empty input
  // still has room for what the flush below may write.
  std::string out(input.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(input.data());  // iconv's interface is not const-correct
  std::size_t inLeft = input.size();
  char* next = out.data();
  std::size_t outLeft = out.size();
  if (iconv(handle, &in, &inLeft, &next, &outLeft) == static_cast<std::size_t>(-1))
    return std::nullopt;
  // Without input, iconv writes out what it still holds back and any sequence that returns to the
  // initial state; without this the end of the text could be missing.
  if (iconv(handle, nullptr, nullptr, &next, &outLeft) == static_cast<std::size_t>(-1))
    return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

struct CodePage::Converters {
  struct Closer {
    void operator()(void* handle) const noexcept { iconv_close(static_cast<iconv_t>(handle)); }
  };
  using Handle = std::unique_ptr<void, Closer>;

  // If the second Open throws, the member already built closes its handle.
  explicit Converters(unsigned number)
      : toCodePage(Open("CP" + std::to_string(number), "UTF-8", number)),
        toUtf8(Open("UTF-8", "CP" + std::to_string(number), number)) {}

  Handle toCodePage;
  Handle toUtf8;
};

void CodePage::ConvertersDeleter::operator()(Converters* converters) const noexcept {
  std::default_delete<Converters>()(converters);
}

// release() passes ownership from a pointer with the default deleter to converters_.
CodePage::CodePage(unsigned number)
    : number_(number),
      leadBytes_(common::LeadByteSet::ForCodePage(number)),
      converters_(std::make_unique<Converters>(number).release()) {}

std::optional<std::string> CodePage::FromUtf8(std::string_view utf8) const {
  return Convert(static_cast<iconv_t>(converters_->toCodePage.get()), utf8);
}

std::optional<std::string> CodePage::ToUtf8(std::string_view bytes) const {
  return Convert(static_cast<iconv_t>(converters_->toUtf8.get()), bytes);
}

}  // namespace setupkit
