#pragma once
// The base of every exception the system raises. It holds its message in a shared, immutable
// buffer, so that copying an exception (which the language does when it throws and may do when
// it catches) never allocates and never throws, as the standard asks of exception objects.
// std::runtime_error gives the same guarantee, but in libstdc++ it stores its message in the old
// copy-on-write string, which brings that string's whole implementation (about 45 KB) into the
// two programs; this class uses the ordinary std::string.

#include <exception>
#include <memory>
#include <string>

namespace common {

class Error : public std::exception {
 public:
  explicit Error(std::string message);
  explicit Error(const char* message);
  ~Error() override;

  const char* what() const noexcept override;

 private:
  std::shared_ptr<const std::string> message_;
};

}  // namespace common
