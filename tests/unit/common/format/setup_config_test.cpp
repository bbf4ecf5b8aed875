/*
 * Pins the byte layout of a 556-byte record: four 32-bit integers from offset 0, five background
 * flags from 16, and two 260-byte text fields at 36 and 296. ProductRecord supplies the base
 * values; the tests write it, alter bytes or length, and read it back, so writer and reader are
 * checked against each other as well as against fixed offsets.
 */
#include "common/format/setup_config.h"

#include <gtest/gtest.h>

#include "common/bytes/errors.h"

namespace common {
namespace {

// Leaves BackgroundFlags at its default, so a test that cares about the flags sets them itself.
SetupConfig ProductRecord() {
  SetupConfig config;
  config.Language = 1;
  config.RequiredBytes = 42188198;
  config.StartMenuFlag = 1;
  config.DesktopFlag = 1;
  config.DefaultDir = "c:\\Program Files\\\xB2\xE2\xCA\xD4";  // GBK
  config.GroupName = "\xB2\xE2\xCA\xD4";
  return config;
}

TEST(SetupConfig, EveryFieldAtItsOffset) {
  SetupConfig config = ProductRecord();
  config.BackgroundFlags = {1, 0, 2, -1, 1};
  const Bytes record = WriteSetupConfig(config);
  // Stops the test on a wrong size, because the lines below index up to byte 555.
  ASSERT_EQ(record.size(), 556u);
  EXPECT_EQ(LoadInt32(&record[0]), 1);
  EXPECT_EQ(LoadInt32(&record[4]), 42188198);
  EXPECT_EQ(LoadInt32(&record[8]), 1);
  EXPECT_EQ(LoadInt32(&record[12]), 1);
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(LoadInt32(&record[16 + 4 * i]), config.BackgroundFlags[i]);
  EXPECT_EQ(NameFieldValue(ByteView(record).subspan(36, 260)), config.DefaultDir);
  EXPECT_EQ(NameFieldValue(ByteView(record).subspan(296, 260)), config.GroupName);
  // The directory is 21 bytes long, so its terminating zero sits at record[57].
  EXPECT_EQ(record[36 + config.DefaultDir.size()], 0);
  EXPECT_EQ(record[555], 0);
  EXPECT_EQ(ReadSetupConfig(record), config);
}

TEST(SetupConfig, TextFieldWithoutZeroByteGivesAll260Bytes) {
  Bytes record = WriteSetupConfig(ProductRecord());
  // Fills bytes 36 to 295, terminator included; the end is exclusive, so GroupName at 296 stays
  // intact.
  std::fill(record.begin() + 36, record.begin() + 296, static_cast<std::uint8_t>('d'));
  const SetupConfig config = ReadSetupConfig(record);
  EXPECT_EQ(config.DefaultDir, std::string(260, 'd'));
  EXPECT_EQ(config.GroupName, ProductRecord().GroupName);
}

TEST(SetupConfig, ShortResourceIsAReadError) {
  const Bytes record = WriteSetupConfig(ProductRecord());
  EXPECT_THROW(ReadSetupConfig(ByteView(record).first(555)), ReadError);
  EXPECT_THROW(ReadSetupConfig({}), ReadError);
}

TEST(SetupConfig, ReadsOnlyTheFirst556Bytes) {
  Bytes record = WriteSetupConfig(ProductRecord());
  record.resize(600, 0xEE);
  EXPECT_EQ(ReadSetupConfig(record), ProductRecord());
}

TEST(SetupConfig, NamesTooLongForTheirFieldsAreRefused) {
  SetupConfig config = ProductRecord();
  // 260 bytes fill the field with no room for a zero byte and still read back whole; 261 is the
  // first length refused.
  config.GroupName = std::string(261, 'g');
  EXPECT_THROW(WriteSetupConfig(config), FormatError);
  config.GroupName = std::string(260, 'g');
  EXPECT_EQ(ReadSetupConfig(WriteSetupConfig(config)).GroupName, config.GroupName);
}

}  // namespace
}  // namespace common
