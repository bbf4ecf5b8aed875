/*
 * Checks lookups of raw data resources in the test program itself, by number: one with content,
 * one empty and one absent.
 */
#include "platform/resources.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace platform {
namespace {

TEST(Resources, OpensRcDataOfTheRunningModuleInPlace) {
  const common::ByteView data = OpenResource(20004);
  const common::Bytes expected = {'c', 'o', 'n', 'f', 'i', 'g', 0x01, 0x02};
  EXPECT_TRUE(std::ranges::equal(data, expected));
  // Equal addresses on two calls show that no buffer is made per call.
  EXPECT_EQ(OpenResource(20004).data(), data.data());  // the loaded image, not a copy
}

TEST(Resources, EmptyResourceIsFoundAndEmpty) {
  // Existence is asked separately, since an empty view alone would not tell an empty resource from
  // a missing one.
  EXPECT_TRUE(ResourceExists(20003));
  EXPECT_TRUE(OpenResource(20003).empty());
}

TEST(Resources, MissingResourceRaisesResourceNotFound) {
  EXPECT_FALSE(ResourceExists(20002));
  try {
    OpenResource(20002);
    FAIL() << "no error";
  } catch (const ResourceNotFoundError& error) {
    EXPECT_NE(std::string(error.what()).find("20002"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace platform
