#include "tools/setupkit/resource_compression.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/bytes.h"

namespace setupkit {
namespace {

// libdeflate sets up no compressor for a level it does not know, as when memory runs out.
TEST(ResourceCompression, ACompressorThatCannotBeSetUpIsAnErrorThatSaysSo) {
  const common::Bytes payload(100, 'x');
  try {
    CompressResource(payload, 13);
    FAIL() << "compressed at level 13";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("compressor at level 13"), std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace setupkit
