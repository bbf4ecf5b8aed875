/*
 * Runs each name through the installer's rule and the stricter one and compares the faults as
 * short texts. Both rules take a lead-byte set, which decides whether a byte is a character of its
 * own or the second half of a double-byte one.
 */
#include "common/paths/name_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace common {
namespace {

using Kind = NameFault::Kind;

// The fault as "kind" or "kind c", for a readable comparison.
std::string Described(const std::optional<NameFault>& fault) {
  if (!fault)
    return "none";
  // With no default case, a compiler can warn when a kind is added but not handled; the "?" below
  // covers a value outside the enumeration.
  switch (fault->What) {
    case Kind::Character:
      return std::string("character ") + fault->Refused;
    case Kind::Ending:
      return "ending";
    case Kind::DeviceName:
      return "device";
  }
  return "?";
}

// The strict rule looks for refused characters first, then the ending, then device names: "a<."
// reports the character, and "nul." reports the ending. The installer's rule accepts a single
// trailing dot, so it reports "nul." as a device.
TEST(NameRules, TheStrictRuleRefusesWhatTheInstallersRuleRefusesAndMore) {
  const LeadByteSet gbk = LeadByteSet::ForCodePage(936);
  // A default-constructed set contains no lead bytes, so each byte counts as a character.
  const LeadByteSet singleByte;
  const struct {
    const char* label;
    std::string name;
    // Refers to one of the two sets above, which must outlive the table.
    const LeadByteSet& leadBytes;
    const char* installer;  // SingleNameFault
    const char* strict;     // StrictNameFault
  } cases[] = {
      {"a plain name", "Tool 2.0", gbk, "none", "none"},
      {"empty", "", gbk, "none", "none"},
      {"the first refused character is named", "a/b:c", gbk, "character /", "character /"},
      {"a colon", "a:b", gbk, "character :", "character :"},
      {"reserved only by Windows", "a?b|c", gbk, "none", "character ?"},
      {"a control character", "a\tb", gbk, "none", "character \t"},
      {"a reserved character before a separator", "a*b\\c", gbk, "character \\", "character *"},
      {"only dots", "..", gbk, "ending", "ending"},
      {"dots and blanks", ". .", gbk, "ending", "ending"},
      {"a trailing dot", "name.", gbk, "none", "ending"},
      {"a trailing blank", "name ", gbk, "none", "ending"},
      {"a device", "con.txt", gbk, "device", "device"},
      {"the ending before the device", "nul.", gbk, "device", "ending"},
      {"a character before the ending", "a<.", gbk, "none", "character <"},
      // A second byte 0x5C, or a byte that looks like a dot, inside a double-byte character.
      {"GBK character ending in 0x5C", "\x81\x5C", gbk, "none", "none"},
      {"the same bytes single-byte", "\x81\x5C", singleByte, "character \\", "character \\"},
      {"lead byte before a dot", "x\x81.", gbk, "none", "none"},
      {"that dot single-byte", "x\x81.", singleByte, "none", "ending"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Described(SingleNameFault(c.name, c.leadBytes)), c.installer) << c.label;
    EXPECT_EQ(Described(StrictNameFault(c.name, c.leadBytes)), c.strict) << c.label;
  }
}

}  // namespace
}  // namespace common
