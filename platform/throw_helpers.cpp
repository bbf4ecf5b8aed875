// Replaces libstdc++'s throw helpers (std::__throw_length_error and its kin, which the library's
// containers, strings and conversions call when they refuse an argument) in the two programs.
// libstdc++'s own raise std::length_error, std::out_of_range and the other std::logic_error and
// std::runtime_error classes, whose messages live in the old copy-on-write string: one reference
// brings that string's implementation, about 50 KB, into each program. These raise the same
// messages as the system's own error type instead, and the allocation and cast failures as the
// same std::bad_alloc, std::bad_cast, ... as before. The behaviour is the same: the programs catch
// such an error only as std::exception, where it arrives with its message as it did.
//
// Linked as an object into each program (an archive member would lose to libstdc++'s own), and
// into no test program, which keep the library's types.
#include <cstdarg>
#include <cstddef>
#include <new>
#include <string>
#include <typeinfo>

#include "common/bytes/error.h"

namespace {

// A request a standard container, string or conversion refused (a length beyond its maximum, an
// index beyond its end).
class StandardLibraryError : public common::Error {
 public:
  using common::Error::Error;
};

// `format` with its arguments, knowing what libstdc++'s messages use: %s, %zu and %%.
std::string Formatted(const char* format, std::va_list arguments) {
  std::string text;
  for (const char* c = format; *c != '\0'; ++c) {
    if (c[0] == '%' && c[1] == 's') {
      text += va_arg(arguments, const char*);
      ++c;
    } else if (c[0] == '%' && c[1] == 'z' && c[2] == 'u') {
      text += std::to_string(va_arg(arguments, std::size_t));
      c += 2;
    } else if (c[0] == '%' && c[1] == '%') {
      text += '%';
      ++c;
    } else {
      text += *c;
    }
  }
  return text;
}

}  // namespace

namespace std {

void __throw_bad_alloc() {
  throw bad_alloc();
}

void __throw_bad_array_new_length() {
  throw bad_array_new_length();
}

void __throw_bad_cast() {
  throw bad_cast();
}

void __throw_bad_typeid() {
  throw bad_typeid();
}

void __throw_bad_exception() {
  throw bad_exception();
}

void __throw_logic_error(const char* message) {
  throw StandardLibraryError(message);
}

void __throw_domain_error(const char* message) {
  throw StandardLibraryError(message);
}

void __throw_invalid_argument(const char* message) {
  throw StandardLibraryError(message);
}

void __throw_length_error(const char* message) {
  throw StandardLibraryError(message);
}

void __throw_out_of_range(const char* message) {
  throw StandardLibraryError(message);
}

void __throw_out_of_range_fmt(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::string message = Formatted(format, arguments);
  va_end(arguments);
  throw StandardLibraryError(std::move(message));
}

void __throw_runtime_error(const char* message) {
  throw StandardLibraryError(message);
}

void __throw_range_error(const char* message) {
  throw StandardLibraryError(message);
}

void __throw_overflow_error(const char* message) {
  throw StandardLibraryError(message);
}

void __throw_underflow_error(const char* message) {
  throw StandardLibraryError(message);
}

}  // namespace std
