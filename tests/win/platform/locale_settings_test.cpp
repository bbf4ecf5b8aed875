#include "platform/locale_settings.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(LocaleSettings, ThousandsSeparatorIsTheUsersAndReadOnce) {
  char expected[8] = {};
  ASSERT_GT(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, expected, sizeof expected), 0);
  const std::string& first = ThousandsSeparator();
  EXPECT_EQ(first, expected);
  // The same object each time: later calls do not ask the system again.
  EXPECT_EQ(&ThousandsSeparator(), &first);
}

}  // namespace
}  // namespace platform
