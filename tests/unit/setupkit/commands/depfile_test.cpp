/*
 * Compares whole dependency-file texts, so the target, the continuation lines and the final line
 * end are pinned along with the escapes, and expects an InputError for a path that cannot be
 * written on one line.
 */
#include "tools/setupkit/commands/depfile.h"

#include <gtest/gtest.h>

#include "tools/setupkit/errors.h"

namespace setupkit {
namespace {

TEST(Depfile, EachInputOnALineEscapedAsMakeAndNinjaReadIt) {
  // In the backslash case the input is one backslash and a blank. That backslash is doubled and
  // one more escapes the blank, which makes three.
  const struct {
    const char* name;
    std::filesystem::path input;
    std::string written;
  } cases[] = {
      {"plain", "/p/files/app.exe", "/p/files/app.exe"},
      {"a blank", "/p/My Files/a b.txt", "/p/My\\ Files/a\\ b.txt"},
      {"a hash", "/p/#1.txt", "/p/\\#1.txt"},
      {"a dollar", "/p/$HOME.txt", "/p/$$HOME.txt"},
      {"backslashes before a blank are doubled", "/p/a\\ b", "/p/a\\\\\\ b"},
      {"UTF-8 as it is", "/p/\xE6\xBC\x94\xE7\xA4\xBA.txt", "/p/\xE6\xBC\x94\xE7\xA4\xBA.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DepfileText("/o/setup.exe", {c.input}), "/o/setup.exe: \\\n  " + c.written + "\n")
        << c.name;
  }
  EXPECT_EQ(DepfileText("/o/my setup.exe", {"/a", "/b"}), "/o/my\\ setup.exe: \\\n  /a \\\n  /b\n");
  // With no inputs the colon ends the line, without a continuation.
  EXPECT_EQ(DepfileText("/o/setup.exe", {}), "/o/setup.exe:\n");
}

TEST(Depfile, APathWithALineEndIsRefused) {
  try {
    DepfileText("/o/setup.exe", {"/p/a\nb.txt"});
    ADD_FAILURE() << "written";
  } catch (const InputError& error) {
    EXPECT_NE(std::string(error.what()).find("a path with a line end"), std::string::npos);
  }
}

}  // namespace
}  // namespace setupkit
