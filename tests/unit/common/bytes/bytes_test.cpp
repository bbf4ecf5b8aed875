/*
 * Checks the fixed-size name fields and the little-endian 32-bit integers that ByteReader and
 * ByteWriter handle. Fields are built by hand or by the writer and decoded with NameFieldValue,
 * which ends at the first zero byte or at the field's end. The failure cases also check that a
 * refused read or write leaves the reader's position or the writer's bytes as they were.
 */
#include "common/bytes/bytes.h"

#include <gtest/gtest.h>

#include <string>

#include "common/bytes/errors.h"

namespace common {
namespace {

// The value must not exceed kNameFieldSize, as std::copy does not check the room. A nonzero fill
// with an empty value gives a field without any zero byte.
Bytes Field(std::string_view value, char fill = '\0') {
  Bytes field(kNameFieldSize, static_cast<std::uint8_t>(fill));
  std::copy(value.begin(), value.end(), field.begin());
  return field;
}

TEST(NameField, ValueEndsAtFirstZeroByte) {
  Bytes field = Field("\\bin\\tool.dll");
  // The path takes indexes 0 to 12, so this zero ends it and the letters behind it must not show
  // in the value.
  field[13] = 0;
  field[14] = 'x';  // remains of an earlier, longer path
  field[15] = 'y';
  EXPECT_EQ(NameFieldValue(field), "\\bin\\tool.dll");
}

TEST(NameField, FieldWithoutZeroHoldsAll260Bytes) {
  EXPECT_EQ(NameFieldValue(Field("", 'a')), std::string(260, 'a'));
}

TEST(NameField, FirstByteZeroIsEmpty) {
  EXPECT_EQ(NameFieldValue(Field("", '\0')), "");
}

TEST(ByteReader, ReadsLittleEndianSignedIntegers) {
  // The lowest byte comes first, so in the last group 0x80 lands in the top byte and sets the sign
  // bit alone, which is INT32_MIN.
  const Bytes data = {0x01, 0x02, 0x03, 0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80};
  ByteReader reader(data);
  EXPECT_EQ(reader.ReadInt32("a"), 0x04030201);
  EXPECT_EQ(reader.ReadInt32("b"), -1);
  EXPECT_EQ(reader.ReadInt32("c"), INT32_MIN);
  EXPECT_EQ(reader.remaining(), 0u);
}

TEST(ByteReader, ShortReadNamesWhatItTriedToReadAndDoesNotMove) {
  const Bytes data = {1, 2, 3};
  ByteReader reader(data);
  try {
    reader.ReadInt32("the file count");
    FAIL() << "no error";
  } catch (const ReadError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("the file count"), std::string::npos) << message;
    EXPECT_NE(message.find("only 3 bytes left"), std::string::npos) << message;
  }
  EXPECT_EQ(reader.position(), 0u);
  EXPECT_THROW(reader.ReadBytes(4, "x"), ReadError);
  // Succeeds only if both failed reads above consumed nothing; it then empties the reader for the
  // next check.
  EXPECT_EQ(reader.ReadBytes(3, "x").size(), 3u);
  EXPECT_THROW(reader.ReadNameField("a name"), ReadError);
}

TEST(ByteWriter, NameFieldIsZeroFilledTo260Bytes) {
  ByteWriter writer;
  writer.WriteNameField("abc", "a name");
  // Exactly 260 bytes still fit, with no room for a closing zero.
  writer.WriteNameField(std::string(260, 'z'), "a full name");
  const Bytes& bytes = writer.bytes();
  ASSERT_EQ(bytes.size(), 520u);
  EXPECT_EQ(NameFieldValue(ByteView(bytes).first(260)), "abc");
  EXPECT_TRUE(std::all_of(bytes.begin() + 3, bytes.begin() + 260, [](auto b) { return b == 0; }));
  EXPECT_EQ(NameFieldValue(ByteView(bytes).subspan(260)), std::string(260, 'z'));
}

TEST(ByteWriter, RejectsNamesThatDoNotFitTheirField) {
  ByteWriter writer;
  EXPECT_THROW(writer.WriteNameField(std::string(261, 'z'), "a name"), FormatError);
  // The explicit length 3 keeps the embedded zero; built from the literal alone, the string would
  // be "a", which fits.
  EXPECT_THROW(writer.WriteNameField(std::string("a\0b", 3), "a name"), FormatError);
  EXPECT_TRUE(writer.bytes().empty());
}

TEST(ByteWriter, Int32RoundTrips) {
  for (const std::int32_t value : {0, 1, -1, 0x12345678, INT32_MIN, INT32_MAX}) {
    ByteWriter writer;
    writer.WriteInt32(value);
    ByteReader reader(writer.bytes());
    EXPECT_EQ(reader.ReadInt32("value"), value);
  }
}

}  // namespace
}  // namespace common
