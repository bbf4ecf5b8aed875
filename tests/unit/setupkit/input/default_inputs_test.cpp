/*
 * Runs DefaultStub and DefaultUninstaller against small install trees built under a scratch
 * prefix, with prefix/bin as the folder setupkit runs from. A table drives the stub search, and
 * each row gets a fresh prefix, so files from one layout cannot satisfy another. A row expects
 * either a path or an InputError whose text lists the places searched. The uninstaller test uses
 * one prefix twice, first empty and then with the file in place.
 */
#include "tools/setupkit/input/default_inputs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/setupkit/test_files.h"
#include "tools/setupkit/errors.h"

namespace setupkit {
namespace {

namespace fs = std::filesystem;

// setupkit in prefix/bin; the installed layout puts the programs in prefix/share/setupkit.
TEST(DefaultInputs, StubIsTakenFromTheInstalledLayoutThenFromBesideSetupkit) {
  struct Case {
    const char* Label;
    std::vector<const char*> Files;                          // below the prefix
    std::vector<std::pair<const char*, const char*>> Links;  // below the prefix: link, target
    const char* Found;  // below the prefix; nullptr: none, an error
  };
  const Case cases[] = {
      {"installed", {"share/setupkit/setup.exe"}, {}, "share/setupkit/setup.exe"},
      {"build folder", {"bin/setup.exe"}, {}, "bin/setup.exe"},
      {"both: the installed one first",
       {"share/setupkit/setup.exe", "bin/setup.exe"},
       {},
       "share/setupkit/setup.exe"},
      {"link to a built program",
       {"mingw/setup/setup.exe"},
       {{"bin/setup.exe", "mingw/setup/setup.exe"}},
       "bin/setup.exe"},
      {"link to a program not built", {}, {{"bin/setup.exe", "mingw/setup/setup.exe"}}, nullptr},
      {"only the test stub",
       {"bin/setupkit_test_stub.exe", "share/setupkit/setupkit_test_stub.exe"},
       {},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    test::ScratchFolder prefix;
    // Made even for rows with no file in bin, because create_symlink does not create parent
    // folders.
    fs::create_directories(prefix / "bin");
    for (const char* file : c.Files)
      test::WriteText(prefix / file, "MZ");
    // The target is absolute and need not exist. The "not built" row relies on that to leave a
    // dangling link at bin/setup.exe.
    for (const auto& [link, target] : c.Links)
      fs::create_symlink(prefix / target, prefix / link);

    try {
      const fs::path stub = DefaultStub(prefix / "bin");
      // Has to come before the comparison below, since a path cannot be built from a null Found.
      ASSERT_NE(c.Found, nullptr) << "found " << stub;
      EXPECT_EQ(stub, prefix / c.Found);
    } catch (const InputError& error) {
      // An error is right just for rows without a Found path; elsewhere the assertion ends the
      // test and shows the message.
      ASSERT_EQ(c.Found, nullptr) << error.what();
      const std::string message = error.what();
      // Every place looked at, and what to do instead.
      for (const fs::path& place : {prefix / "share/setupkit/setup.exe", prefix / "bin/setup.exe"})
        EXPECT_NE(message.find("\n  " + place.string()), std::string::npos) << message;
      EXPECT_NE(message.find("--stub"), std::string::npos) << message;
      // For a dangling link the message must also give its target, so the reader learns which
      // program has to be built.
      if (!c.Links.empty()) {
        EXPECT_NE(message.find("a link to " + (prefix / "mingw/setup/setup.exe").string()),
                  std::string::npos)
            << message;
      }
    }
  }
}

TEST(DefaultInputs, UninstallerIsLookedForAsTheStubIs) {
  test::ScratchFolder prefix;
  fs::create_directories(prefix / "bin");
  try {
    DefaultUninstaller(prefix / "bin", "product.toml");
    ADD_FAILURE() << "found an uninstaller in an empty layout";
  } catch (const InputError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("product.toml: no uninstaller given"), std::string::npos) << message;
    EXPECT_NE(message.find((prefix / "share/setupkit/unInstall.exe").string()), std::string::npos)
        << message;
    EXPECT_NE(message.find("--uninstaller"), std::string::npos) << message;
  }
  // Same prefix as above, so the new file is the one difference between failure and success.
  test::WriteText(prefix / "share/setupkit/unInstall.exe", "MZ");
  EXPECT_EQ(DefaultUninstaller(prefix / "bin", "product.toml"),
            prefix / "share/setupkit/unInstall.exe");
}

}  // namespace
}  // namespace setupkit
