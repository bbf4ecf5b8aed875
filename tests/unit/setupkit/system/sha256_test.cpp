#include "tools/setupkit/system/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace setupkit {
namespace {

common::ByteView View(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The examples of FIPS 180-4 (one block, two blocks, a million bytes) and the empty message.
TEST(Sha256, PublishedExamples) {
  EXPECT_EQ(Sha256Hex(View("")),
            "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
  EXPECT_EQ(Sha256Hex(View("abc")),
            "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  EXPECT_EQ(Sha256Hex(View("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
            "248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1");
  EXPECT_EQ(Sha256Hex(View(std::string(1000000, 'a'))),
            "CDC76E5C9914FB9281A1C7E284D73E67F1809A48A497200E046D39CCC7112CD0");
}

// Lengths around the block and padding boundaries, where the length field moves to a second
// last block; the digests were computed with Python's hashlib.
TEST(Sha256, LengthsAroundTheBlockBoundaries) {
  const struct {
    std::size_t Size;
    const char* Digest;
  } cases[] = {
      {55, "E7313D333C272E639F790978283F9EB392E843D0F29B7016828BB1DAA4AAC70B"},
      {56, "4324D65F3C103567F5589C710BC08F8523F929A9272E3AF36FC968E52ABC6C27"},
      {63, "81C80242132F230C3BD41B3E63BBCFF16107339549214A99614FF26664625055"},
      {64, "39E3D7B6B5D075D37D053AD89B24B41BEF4F3C29760C84447CAB3F3BE1882241"},
      {65, "AACCA6FF74FDBB296D165A45CECFA04E5127BC008770FBBDD48006F2D2FAE95E"},
      {119, "9CE7368E4DAF32341631B492E80359DC9F594B48453CD0DD5BF0B19279CC177E"},
      {120, "7836B787757E95E58B3CA5AEC90B1B004E8DEBA1E50E9675AF9CABF1A13A04B5"},
  };
  for (const auto& c : cases) {
    common::Bytes bytes(c.Size);
    for (std::size_t i = 0; i < c.Size; ++i)
      bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    EXPECT_EQ(Sha256Hex(bytes), c.Digest) << c.Size;
  }
}

}  // namespace
}  // namespace setupkit
