#include "common/bytes/error.h"

#include <utility>

namespace common {

Error::Error(std::string message)
    : message_(std::make_shared<const std::string>(std::move(message))) {}

Error::Error(const char* message) : message_(std::make_shared<const std::string>(message)) {}

Error::~Error() = default;

const char* Error::what() const noexcept {
  return message_->c_str();
}

}  // namespace common
