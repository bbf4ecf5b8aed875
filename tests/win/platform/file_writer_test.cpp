/*
 * Checks the two ways of writing a file: WriteWholeFile replaces what is there, WriteNewFile
 * refuses a name already in use. Results are read back with the test support's ReadWholeFile, and
 * failures must arrive as a SystemError whose text holds the path.
 */
#include "platform/file_writer.h"

#include <windows.h>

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
  // The length is given because the text holds a zero byte, where a plain C string would end: 19
  // characters, the zero and 11 more make 31.
  WriteWholeFile(path, std::string_view("a longer first text\0with a zero", 31));
  EXPECT_EQ(ReadWholeFile(path), std::string("a longer first text\0with a zero", 31));
  // Shorter than before, so a file that was not truncated would still show the old tail.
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

TEST(FileWriter, NewFileRefusesAnythingAlreadyAtItsName) {
  const TempDirectory temp;
  const std::string path = temp / "script.bat";
  WriteNewFile(path, "first");
  EXPECT_EQ(ReadWholeFile(path), "first");

  const std::string folder = temp / "folder";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  // A file and a directory both count as taken.
  for (const std::string& taken : {path, folder}) {
    try {
      WriteNewFile(taken, "second");
      FAIL() << "no error for " << taken;
    } catch (const SystemError& error) {
      EXPECT_NE(std::string(error.what()).find("cannot create " + taken), std::string::npos)
          << error.what();
    }
  }
  EXPECT_EQ(ReadWholeFile(path), "first");  // what was there is left as it was
}

}  // namespace
}  // namespace platform
