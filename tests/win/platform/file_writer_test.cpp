#include "platform/file_writer.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "tests/win/support/temp_directory.h"

namespace platform {
namespace {

using test_support::ReadWholeFile;
using test_support::TempDirectory;

TEST(FileWriter, CreatesAndReplacesWholeFiles) {
  const TempDirectory temp;
  const std::string path = temp / "f.bin";
  WriteWholeFile(path, std::string_view("a longer first text\0with a zero", 31));
  EXPECT_EQ(ReadWholeFile(path), std::string("a longer first text\0with a zero", 31));
  WriteWholeFile(path, std::string_view("short"));
  EXPECT_EQ(ReadWholeFile(path), "short");
  WriteWholeFile(path, common::ByteView());
  EXPECT_EQ(ReadWholeFile(path), "");
}

TEST(FileWriter, ErrorNamesTheFile) {
  const TempDirectory temp;
  const std::string path = temp / "no-such-dir\\f.bin";
  try {
    WriteWholeFile(path, std::string_view("x"));
    FAIL() << "no error";
  } catch (const SystemError& error) {
    EXPECT_NE(std::string(error.what()).find("cannot create " + path), std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace platform
