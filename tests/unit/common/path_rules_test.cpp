/*
 * Checks the path rules that work on plain bytes, without a code page: trimming a tail, accepting
 * a destination, and deciding whether a directory may be removed. The removal check trims before
 * it tests, so its answer does not depend on trailing separators.
 */
#include "common/path_rules.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// A drive root loses its backslash too, so "C:\" becomes "C:", and a path made only of separators
// and blanks becomes empty.
TEST(TrimPathTail, RemovesAnyMixOfTrailingSeparatorsAndBlanks) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"C:\\", "C:"},
      {"D:\\Apps\\ /", "D:\\Apps"},
      {"D:\\Apps\\\\\\", "D:\\Apps"},
      {"\\ / ", ""},
      {"C:\\Apps\\Tool\\ ", "C:\\Apps\\Tool"},
      {"C:\\a b", "C:\\a b"},
  };
  for (const auto& c : cases) {
    std::string path = c.in;
    TrimPathTail(path);
    EXPECT_EQ(path, c.out) << "input \"" << c.in << "\"";
  }
}

// Something must follow the root, so "C:\" alone fails. "[" comes right after "Z" in ASCII and
// guards the upper bound.
TEST(IsValidDestination, AcceptsDrivesCToZInEitherCaseOnly) {
  const struct {
    const char* path;
    bool valid;
  } cases[] = {
      {"C:\\a", true},
      {"c:\\Program Files", true},
      {"Z:\\x", true},
      {"C:\\", false},
      {"A:\\Apps", false},
      {"B:\\x", false},
      {"\\\\server\\share\\dir", false},
      {"C:/Apps", false},
      {"1:\\abc", false},
      {"CC:\\x", false},
      {"", false},
      {"[:\\x", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsValidDestination(c.path), c.valid) << c.path;
}

TEST(IsRemovableDir, TrimsFirstAndWantsAnUpperCaseDriveCToZ) {
  const struct {
    const char* path;
    bool removable;
  } cases[] = {
      {"C:\\Program Files\\Tool\\", true},
      {"Z:\\x", true},
      {"c:\\Program Files\\Tool\\", false},
      {"C:\\", false},
      {"C:\\\\ ", false},
      {"B:\\Apps\\", false},
      {"\\\\server\\share\\", false},
      {"D:\\a/", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsRemovableDir(c.path), c.removable) << c.path;
}

TEST(MakerFolderSuffix, IsSevenBytes) {
  // The suffix brings its own leading backslash, so it can directly follow a trimmed path such as
  // "C:".
  EXPECT_EQ(std::string("C:") + std::string(kMakerFolderSuffix), "C:\\Kestro");
}

}  // namespace
}  // namespace common
