/*
 * Pins the byte layout of the extra record from both sides: the writer's output is compared with
 * bytes assembled by hand, and the reader is fed such bytes, both good and bad. The helpers build
 * records without calling the writer, so a mistake shared by writer and reader still shows.
 * Offsets count from the start of the record: 4 bytes of magic, 4 of section count, then an 8-byte
 * header before each body, which puts the first body at 16. Bad bytes must raise ReadError, while
 * bad values handed to the writer must raise FormatError. The tests share no changeable state.
 */
#include "common/format/extra_record.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "common/bytes/errors.h"

namespace common {
namespace {

// The strings must stay equal to those in DemoBody, which spells out the same registration as
// bytes. Url is empty, so one field consists of its two length bytes alone.
AppRegistration Demo() {
  return {"Demo.App", "\xE6\xBC\x94\xE7\xA4\xBA", "1.2", "Kestro", "", "x@y"};  // 演示
}

// Records put together by hand, independently of the writer.
void Append(Bytes& out, std::uint32_t value, std::size_t size) {
  // Lowest byte first, whatever the byte order of the machine: 1025 (0x0401) in 2 bytes becomes 01
  // 04. Bytes of the value above size are dropped, and size must not exceed 4, since shifting a
  // 32-bit value by 32 or more is undefined.
  for (std::size_t i = 0; i < size; ++i)
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Each text is a 2-byte length followed by its bytes, with no terminator. No rule is checked here,
// so empty and overlong texts can be built for the error cases.
Bytes Strings(std::initializer_list<std::string> texts) {
  Bytes out;
  for (const std::string& text : texts) {
    Append(out, static_cast<std::uint32_t>(text.size()), 2);
    out.insert(out.end(), text.begin(), text.end());
  }
  return out;
}

// The length counts the body only, not the 8 header bytes. The reserved field is written as 0; a
// test that needs another value patches the finished record.
Bytes Section(std::uint16_t tag, const Bytes& body) {
  Bytes out;
  Append(out, tag, 2);
  Append(out, 0, 2);
  Append(out, static_cast<std::uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The count is taken from the list, so it matches the sections that follow. Order and repeated
// tags are kept as given, which lets tests build records the writer would not put out.
Bytes Record(std::initializer_list<Bytes> sections) {
  Bytes out = {'S', 'K', 'X', '1'};
  Append(out, static_cast<std::uint32_t>(sections.size()), 4);
  for (const Bytes& section : sections)
    out.insert(out.end(), section.begin(), section.end());
  return out;
}

// Takes 38 bytes: 10 + 8 + 5 + 8 + 2 + 5 for the six texts with their lengths. A record with this
// section alone is therefore 54 bytes long. Changing a text's length moves the offsets that the
// tests below state as numbers.
Bytes DemoBody() {
  return Strings({"Demo.App", "\xE6\xBC\x94\xE7\xA4\xBA", "1.2", "Kestro", "", "x@y"});
}

TEST(ExtraRecord, EveryFieldAtItsOffset) {
  const Bytes record = WriteExtraRecord({Demo()});
  const Bytes expected = {
      'S', 'K', 'X',  '1',                                     // 0 magic
      1,   0,   0,    0,                                       // 4 one section
      1,   0,   0,    0,    38,   0,    0,    0,               // 8 tag 1, reserved, body length
      8,   0,   'D',  'e',  'm',  'o',  '.',  'A',  'p', 'p',  // 16 Id
      6,   0,   0xE6, 0xBC, 0x94, 0xE7, 0xA4, 0xBA,            // 26 Name
      3,   0,   '1',  '.',  '2',                               // 34 Version
      6,   0,   'K',  'e',  's',  't',  'r',  'o',             // 39 Publisher
      0,   0,                                                  // 47 Url, empty
      3,   0,   'x',  '@',  'y',                               // 49 Contact
  };
  EXPECT_EQ(record, expected);
  // Ties the helpers to the literal bytes above. The later tests compare against Record, Section
  // and DemoBody and rely on this match.
  EXPECT_EQ(record, Record({Section(1, DemoBody())}));
}

TEST(ExtraRecord, WhatIsWrittenReadsBack) {
  AppRegistration full = Demo();
  full.Url = "https://example.invalid/";
  // Id and Publisher are taken to the longest accepted length. One byte more is refused, as the
  // writer's error cases show with 256 and kMaxRegistrationText + 1.
  full.Id = std::string(255, 'i');
  full.Publisher = std::string(kMaxRegistrationText, 'p');
  AppRegistration minimal = {"a", "b", "c", "d", "", ""};
  // The second record has empty Url and Contact, the two fields that may be empty; the third has
  // no registration at all and must come back without one.
  for (const ExtraRecord& record : {ExtraRecord{full}, ExtraRecord{minimal}, ExtraRecord{}}) {
    const ExtraRecord read = ReadExtraRecord(WriteExtraRecord(record));
    EXPECT_EQ(read, record);
  }
  // A record of zero sections, just 8 bytes, is valid and yields no registration.
  EXPECT_FALSE(ReadExtraRecord(Record({})).Registration);
}

// A reader skips sections of tags it does not know, so that later builders may add some.
TEST(ExtraRecord, UnknownSectionsAreSkipped) {
  // The reader has to step over tag 7 by its stated length: its 3 bytes end at offset 19, where
  // the header of the registration section begins, so sections are not aligned. Tags 7 and 9 must
  // stay unknown to the reader for this test to hold.
  const Bytes record = Record({Section(7, {1, 2, 3}), Section(1, DemoBody()), Section(9, {})});
  EXPECT_EQ(ReadExtraRecord(record).Registration, Demo());
}

TEST(ExtraRecord, BadBytesAreReadErrorsNamingTheFieldAndOffset) {
  const Bytes good = Record({Section(1, DemoBody())});
  // Changes one byte in a copy, leaving good intact for the next case. The position must lie
  // within the 54 bytes. For example, 39 is the low byte of Publisher's length, 22 the dot in the
  // Id, and 28 the first byte of the Name's text.
  const auto with = [&](std::size_t at, std::uint8_t value) {
    Bytes bytes = good;
    bytes[at] = value;
    return bytes;
  };
  // Keeps the first size bytes. With 6, only two of the four count bytes remain; with 14, only two
  // of the four length bytes; with 53, the 38-byte body lacks its last byte.
  const auto cut = [&](std::size_t size) { return Bytes(good.begin(), good.begin() + size); };
  Bytes leftOver = good;
  // This byte lies after the section, at offset 54. In longBody the extra byte is counted in the
  // section's length and lands on the same offset, so the expected field text is what tells the
  // two cases apart.
  leftOver.push_back(0);
  Bytes tooMany = good;
  tooMany[4] = 65;
  Bytes longBody = DemoBody();
  longBody.push_back(0);
  const std::string tooLong(kMaxRegistrationText + 1, 'n');
  // A text that breaks a rule is reported at its length field, but one that runs out of bytes is
  // reported where its characters start: Publisher's length is at 39, yet the 60 missing bytes are
  // reported at 41. In the cases of empty texts, each one-letter text before the empty one takes 3
  // bytes, hence 19, 22 and 25. A repeated tag is reported at the second section's header: 16 + 38
  // = 54, or 16 after an empty body.
  const struct {
    const char* Label;
    Bytes Record;
    const char* Field;
    const char* Offset;
  } cases[] = {
      {"wrong magic", with(3, '2'), "magic", "offset 0"},
      {"no magic", {}, "magic", "offset 0"},
      {"header cut short", cut(6), "section count", "offset 4"},
      {"too many sections", tooMany, "section count", "offset 4 is 65"},
      {"section header cut short", cut(14), "section 1's length", "offset 12"},
      {"section body cut short", cut(53), "section 1's body", "offset 16"},
      {"nonzero reserved field", with(10, 1), "section 1's reserved field", "offset 10"},
      {"repeated tag", Record({Section(1, DemoBody()), Section(1, DemoBody())}), "section 2",
       "offset 54 repeats tag 1"},
      {"repeated unknown tag", Record({Section(9, {}), Section(9, {})}), "section 2",
       "offset 16 repeats tag 9"},
      {"string length past the section", with(39, 60), "the registration's Publisher",
       "offset 41 needs 60 bytes"},
      {"string length cut short",
       Record({Section(1, {8, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 2})}),
       "the registration's Name length", "offset 26"},
      {"bad Id", with(22, '/'), "the registration's Id", "offset 16 may only hold"},
      {"empty Id", Record({Section(1, Strings({"", "n", "v", "p", "", ""}))}),
       "the registration's Id", "offset 16 is empty"},
      {"empty Name", Record({Section(1, Strings({"i", "", "v", "p", "", ""}))}),
       "the registration's Name", "offset 19 is empty"},
      {"empty Version", Record({Section(1, Strings({"i", "n", "", "p", "", ""}))}),
       "the registration's Version", "offset 22 is empty"},
      {"empty Publisher", Record({Section(1, Strings({"i", "n", "v", "", "", ""}))}),
       "the registration's Publisher", "offset 25 is empty"},
      {"Name not UTF-8", with(28, 0xD1), "the registration's Name", "offset 26 is no UTF-8"},
      {"zero byte in Contact", with(52, 0), "the registration's Contact",
       "offset 49 holds a zero byte"},
      {"string too long", Record({Section(1, Strings({"i", tooLong, "v", "p", "", ""}))}),
       "the registration's Name", "offset 19 is longer than 1024"},
      {"bytes after the sixth string", Record({Section(1, longBody)}), "the registration section",
       "offset 54 with 1 byte left over"},
      {"bytes after the last section", leftOver, "the extra record ends",
       "offset 54 with 1 byte left over"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    // If nothing is thrown, ADD_FAILURE marks the test as failed but lets the loop go on, so one
    // run reports all the cases that go wrong this way. An exception of another type is not caught
    // here and ends the test.
    try {
      ReadExtraRecord(c.Record);
      ADD_FAILURE() << "read";
    } catch (const ReadError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(c.Field), std::string::npos) << message;
      EXPECT_NE(message.find(c.Offset), std::string::npos) << message;
    }
  }
}

TEST(ExtraRecord, ARegistrationBreakingTheRulesIsNotWritten) {
  // Each Spoil breaks one rule in a fresh Demo(), so the message can only come from that change.
  // The lambdas capture nothing, which is what lets them convert to plain function pointers.
  const struct {
    const char* Label;
    void (*Spoil)(AppRegistration&);
    const char* Message;
  } cases[] = {
      {"Id with a backslash", [](AppRegistration& r) { r.Id = "Demo\\App"; },
       "the registration's Id may only hold"},
      {"Id too long", [](AppRegistration& r) { r.Id = std::string(256, 'i'); },
       "the registration's Id may only hold"},
      {"empty Name", [](AppRegistration& r) { r.Name.clear(); },
       "the registration's Name is empty"},
      {"Publisher too long",
       [](AppRegistration& r) { r.Publisher = std::string(kMaxRegistrationText + 1, 'p'); },
       "the registration's Publisher is longer than 1024"},
      {"Url not UTF-8", [](AppRegistration& r) { r.Url = "\xFF"; },
       "the registration's Url is no UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    AppRegistration registration = Demo();
    c.Spoil(registration);
    try {
      WriteExtraRecord({registration});
      ADD_FAILURE() << "written";
    } catch (const FormatError& error) {
      EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
    }
  }
}

// The code page section: 6 bytes, after the registration; a record with it alone has no
// registration.
TEST(ExtraRecord, CodePageSectionAtItsOffsetsAndBeside) {
  // Two bytes of code page, then four of count, lowest byte first: 950 is 0x03B6, stored as B6 03,
  // and 261 is 0x0105, stored as 05 01 00 00.
  const Bytes body = {0xB6, 0x03, 0x05, 0x01, 0, 0};  // 950, 261 files left out
  const ExtraRecord alone{std::nullopt, CodePageRecord{950, 261}};
  EXPECT_EQ(WriteExtraRecord(alone), Record({Section(2, body)}));
  const ExtraRecord both{Demo(), CodePageRecord{950, 261}};
  EXPECT_EQ(WriteExtraRecord(both), Record({Section(1, DemoBody()), Section(2, body)}));
  for (const ExtraRecord& record : {alone, both, ExtraRecord{std::nullopt, {{65535, 0}}}})
    EXPECT_EQ(ReadExtraRecord(WriteExtraRecord(record)), record);
  // The sections stand in the opposite order to the writer's, and the reader must still give an
  // equal record.
  const ExtraRecord read = ReadExtraRecord(Record({Section(2, body), Section(1, DemoBody())}));
  EXPECT_EQ(read, both);
  EXPECT_FALSE(ReadExtraRecord(Record({Section(2, body)})).Registration);
}

TEST(ExtraRecord, ABadCodePageSectionIsAReadErrorAndCodePage0IsNotWritten) {
  // The body must be exactly 6 bytes, so a longer one is refused as well as a shorter one. A,
  // 8-byte header puts the code page itself at offset 16, the same offset as the section body.
  const struct {
    const char* Label;
    Bytes Body;
    const char* Message;
  } cases[] = {
      {"short body", {0xA8, 0x03, 0, 0, 0}, "code page section at offset 16 is 5 bytes, not 6"},
      {"long body", {0xA8, 0x03, 0, 0, 0, 0, 0}, "at offset 16 is 7 bytes, not 6"},
      {"code page 0", {0, 0, 0, 0, 0, 0}, "the code page at offset 16 is 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    try {
      ReadExtraRecord(Record({Section(2, c.Body)}));
      ADD_FAILURE() << "read";
    } catch (const ReadError& error) {
      EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
    }
  }
  // The same rule on the writing side, where it raises FormatError instead of ReadError.
  EXPECT_THROW(WriteExtraRecord({std::nullopt, CodePageRecord{0, 1}}), FormatError);
}

TEST(ExtraRecord, BrandingAtItsOffsetsAfterTheRegistration) {
  // The title's bytes are not valid UTF-8 and must still be stored unchanged. Branding is not held
  // to the UTF-8 rule that the registration's texts obey.
  const Branding branding{.MakerFolder = "Lumen",
                          .WindowTitle = "\xB0\xB2\xD7\xB0",  // GBK 安装
                          .LicenceTicked = false};
  const Bytes record = WriteExtraRecord({.Registration = Demo(), .Brand = branding});
  // The first byte adds 1 for a maker folder, 2 for a window title and 4 for a licence choice, so
  // all three give 7. The second byte is the choice itself, 0 here for false. The 4 bit is what
  // separates "not ticked" from "not given".
  const Bytes body = {
      7, 0,                               // +0 all three given, licence box not ticked
      5, 0, 'L',  'u',  'm',  'e',  'n',  // +2 maker folder
      4, 0, 0xB0, 0xB2, 0xD7, 0xB0,       // +9 window title
  };
  EXPECT_EQ(record, Record({Section(1, DemoBody()), Section(3, body)}));
  // Only what is given is stored: an empty maker folder appends none, a ticked box says so.
  EXPECT_EQ(WriteExtraRecord(
                {.Brand = Branding{.MakerFolder = "", .WindowTitle = {}, .LicenceTicked = true}}),
            Record({Section(3, {5, 1, 0, 0})}));
  // A Branding with nothing set still gets its section, with both bytes 0; only a record without a
  // Branding leaves the section out.
  EXPECT_EQ(WriteExtraRecord({.Brand = Branding{}}), Record({Section(3, {0, 0})}));
}

TEST(ExtraRecord, BrandingReadsBackAndBadBrandingIsNamed) {
  // An empty maker folder and an absent one are different values and must both survive the round
  // trip. The title is tried at its greatest length.
  for (const Branding& branding :
       {Branding{"Kestro", "Setup", true}, Branding{"", std::nullopt, false},
        Branding{std::nullopt, std::string(kMaxBrandingText, 't'), std::nullopt}, Branding{}}) {
    const ExtraRecord record{.Brand = branding};
    EXPECT_EQ(ReadExtraRecord(WriteExtraRecord(record)), record);
  }
  // The flags are at 16 and the licence byte at 17, so the first text given has its length at 18
  // and its characters at 20. The licence byte may be 1 only if the 4 bit is set, and bits above
  // the three known ones are refused. An empty title is an error, although an empty maker folder
  // is not.
  const struct {
    const char* Label;
    Bytes Body;
    const char* Message;
  } cases[] = {
      {"unknown bit", {8, 0}, "the branding's flags at offset 16 are 8"},
      {"licence flag 2", {4, 2}, "the branding's licence flag at offset 17 is 2"},
      {"licence flag without its bit", {0, 1}, "the branding's licence flag at offset 17 is 1"},
      {"maker folder cut short", {1, 0, 3, 0, 'a'}, "the branding's maker folder at offset 20"},
      {"zero byte in the title",
       {2, 0, 2, 0, 'a', 0},
       "the branding's window title at offset 18 holds a zero byte"},
      {"empty title", {2, 0, 0, 0}, "the branding's window title at offset 18 is empty"},
      {"bytes left over", {0, 0, 9}, "the branding section ends at offset 18 with 1 byte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    try {
      ReadExtraRecord(Record({Section(3, c.Body)}));
      ADD_FAILURE() << "read";
    } catch (const ReadError& error) {
      EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
    }
  }
  // The writer enforces the limits too: a maker folder of 256 bytes is too long, and a title that
  // is given may not be empty.
  EXPECT_THROW(WriteExtraRecord({.Brand = Branding{std::string(256, 'm'), {}, {}}}), FormatError);
  EXPECT_THROW(WriteExtraRecord({.Brand = Branding{{}, "", {}}}), FormatError);
}

TEST(ExtraRecord, TextsAtTheirOffsetsInLanguageAndRoleOrder) {
  // Listed out of order on purpose of the comparison below: the writer must sort by language first
  // and role second, giving 0/9, 0/14, 1/7.
  const TextOverrides texts{
      {{1, TextRole::InstallationSucceeded}, "\xB3\xC9"},  // GBK 成
      {{0, TextRole::FolderPrompt}, "Where?"},
      {{0, TextRole::InvalidDestination}, "a\r\nb"},
  };
  // Each entry is one byte of language, one of role, a 2-byte length and the text. The first takes
  // 4 + 4 = 8 bytes and the second 4 + 6 = 10, which gives the starts +2, +10 and +20.
  const Bytes body = {
      3, 0,                                          // +0 three texts
      0, 9,  4, 0, 'a',  '\r', '\n', 'b',            // +2 English, invalid destination
      0, 14, 6, 0, 'W',  'h',  'e',  'r', 'e', '?',  // +10 English, folder prompt
      1, 7,  2, 0, 0xB3, 0xC9,                       // +20 Simplified Chinese, success
  };
  EXPECT_EQ(WriteExtraRecord({.Texts = texts}), Record({Section(4, body)}));
  // An empty set of texts is written as a section with count 0, unlike a record without texts,
  // which has no such section.
  EXPECT_EQ(WriteExtraRecord({.Texts = TextOverrides{}}), Record({Section(4, {0, 0})}));
  // The folder prompt has a limit of its own, so both limits are tried. Language 2 is the highest
  // accepted; 3 is refused below.
  const TextOverrides longest{
      {{2, TextRole::FolderPrompt}, std::string(kMaxFolderPromptText, 'p')},
      {{2, TextRole::AnotherInstallRunning}, std::string(kMaxWindowText, 'a')},
  };
  for (const TextOverrides& each : {texts, longest, TextOverrides{}}) {
    const ExtraRecord record{.Texts = each};
    EXPECT_EQ(ReadExtraRecord(WriteExtraRecord(record)), record);
  }
  // Stored in any order, read into the same texts.
  const Bytes shuffled = {3,   0,   1,   7,   2,   0, 0xB3, 0xC9, 0, 14,  6,    0,    'W',
                          'h', 'e', 'r', 'e', '?', 0, 9,    4,    0, 'a', '\r', '\n', 'b'};
  EXPECT_EQ(ReadExtraRecord(Record({Section(4, shuffled)})).Texts, texts);
}

TEST(ExtraRecord, BadTextsAreNamedWithTheirOffset) {
  // Builds one entry without checking it. The value is a std::string so that it can hold a zero
  // byte; the case that needs one passes its length, as a plain literal would end at that byte.
  const auto text = [](std::uint8_t language, std::uint8_t role, const std::string& value) {
    Bytes entry = {language, role};
    Append(entry, static_cast<std::uint32_t>(value.size()), 2);
    entry.insert(entry.end(), value.begin(), value.end());
    return entry;
  };
  // The count is passed separately from the entries, so that a body can claim more texts than it
  // holds.
  const auto body = [](std::initializer_list<Bytes> entries, std::size_t count) {
    Bytes out;
    Append(out, static_cast<std::uint32_t>(count), 2);
    for (const Bytes& entry : entries) {
      for (const std::uint8_t byte : entry)
        out.push_back(byte);
    }
    return out;
  };
  // The count takes 16 and 17, so text 1 starts at 18 and its characters at 22. A text of one
  // character fills 18 to 22, which puts text 2 at 23. Broken rules are reported at the start of
  // the entry, missing bytes at the place where they were needed.
  const struct {
    const char* Label;
    Bytes Body;
    const char* Message;
  } cases[] = {
      {"count cut short", {1}, "the texts' count at offset 16 needs 2 bytes"},
      {"fewer texts than counted", body({text(0, 1, "a")}, 2), "text 2's language at offset 23"},
      {"text cut short", {1, 0, 0, 1, 5, 0, 'a'}, "text 1 at offset 22 needs 5 bytes"},
      {"unknown language", body({text(3, 1, "a")}, 1),
       "text 1 at offset 18 is of language 3, which no reader knows"},
      {"role 0", body({text(0, 0, "a")}, 1), "text 1 at offset 18 is of role 0"},
      {"role past the last", body({text(0, 15, "a")}, 1), "text 1 at offset 18 is of role 15"},
      {"repeated", body({text(1, 7, "a"), text(1, 7, "b")}, 2),
       "text 2 at offset 23 repeats the text of language 1 and role 7"},
      {"empty", body({text(0, 7, "")}, 1), "text 1 at offset 18 is empty"},
      {"zero byte", body({text(0, 7, std::string("a\0b", 3))}, 1),
       "text 1 at offset 18 holds a zero byte"},
      {"folder prompt too long", body({text(0, 14, std::string(256, 'p'))}, 1),
       "text 1 at offset 18 is longer than 255 bytes"},
      {"message too long", body({text(0, 9, std::string(1025, 'm'))}, 1),
       "text 1 at offset 18 is longer than 1024 bytes"},
      {"bytes left over", {0, 0, 7}, "the texts section ends at offset 18 with 1 byte left over"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    try {
      ReadExtraRecord(Record({Section(4, c.Body)}));
      ADD_FAILURE() << "read";
    } catch (const ReadError& error) {
      EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
    }
  }
  // One text for each rule the writer must enforce: empty, unknown language, role past the last
  // one, and folder prompt one byte over its limit. The cast is needed because TextRole has no
  // name for 15.
  for (const TextOverrides& bad :
       {TextOverrides{{{0, TextRole::Hint}, ""}}, TextOverrides{{{3, TextRole::Hint}, "h"}},
        TextOverrides{{{0, static_cast<TextRole>(15)}, "h"}},
        TextOverrides{{{0, TextRole::FolderPrompt}, std::string(256, 'p')}}}) {
    EXPECT_THROW(WriteExtraRecord({.Texts = bad}), FormatError);
  }
}

// The checksums: entries of resource, stored size and CRC-32, pinned at their offsets, the CRC-32
// that of zlib (its check value for "123456789").
TEST(ExtraRecord, ChecksumsAtTheirOffsetsAndTheirCrc) {
  const std::string check = "123456789";
  const ResourceChecksum package = ChecksumOf(
      kPackageResource, {reinterpret_cast<const std::uint8_t*>(check.data()), check.size()});
  EXPECT_EQ(package, (ResourceChecksum{20003, 9, 0xCBF43926}));
  // No data gives size 0 and CRC-32 0, which is a valid result and not an error.
  EXPECT_EQ(ChecksumOf(kUninstallerResource, {}), (ResourceChecksum{20001, 0, 0}));
  const ExtraRecord record{
      .Checksums = std::vector{ResourceChecksum{20001, 0x01020304, 0xA1B2C3D4}, package}};
  // Ten bytes for each entry: 2 of resource, 4 of size, 4 of CRC-32, lowest byte first. 20001 is
  // 0x4E21, stored as 21 4E, and the size 0x01020304 becomes 04 03 02 01. Four different bytes
  // make any swap visible.
  const Bytes body = {0x21, 0x4E, 4, 3, 2, 1, 0xD4, 0xC3, 0xB2, 0xA1,
                      0x23, 0x4E, 9, 0, 0, 0, 0x26, 0x39, 0xF4, 0xCB};
  const Bytes written = WriteExtraRecord(record);
  EXPECT_EQ(written, Record({Section(5, body)}));
  EXPECT_EQ(ReadExtraRecord(written), record);
  // An empty list is refused here, whereas an empty Branding or TextOverrides is written.
  EXPECT_THROW(WriteExtraRecord({.Checksums = std::vector<ResourceChecksum>{}}), FormatError);
  EXPECT_THROW(WriteExtraRecord({.Checksums = std::vector{ResourceChecksum{20004, 0, 0}}}),
               FormatError);
}

TEST(ExtraRecord, BadChecksumsAreReadErrorsNamingTheOffset) {
  const Bytes entry = {0x21, 0x4E, 0, 0, 0, 0, 0, 0, 0, 0};
  // Gives each id eight zero bytes for size and CRC-32. The cases built with it fail on the ids
  // alone.
  const auto entries = [](std::initializer_list<std::uint16_t> ids) {
    Bytes body;
    for (const std::uint16_t id : ids)
      body.insert(body.end(), {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), 0,
                               0, 0, 0, 0, 0, 0, 0});
    return body;
  };
  Bytes cut = entry;
  cut.pop_back();
  // The length must be a multiple of 10 and not 0, and the ids must be known and strictly rising,
  // which rules out repeats as well. The first entry is at 16 and the second at 26, so the offset
  // shows which of the two was refused.
  const struct {
    const char* Label;
    Bytes Body;
    const char* Reason;
  } cases[] = {
      {"empty", {}, "offset 16 is 0 bytes, not a whole number of 10-byte entries"},
      {"an entry cut short", cut, "offset 16 is 9 bytes"},
      {"not a compressed resource", entries({20004}), "offset 16 is 20004"},
      {"repeated", entries({20001, 20001}), "offset 26 is 20001"},
      {"out of order", entries({20003, 20002}), "offset 26 is 20002"},
      {"a background", entries({20001, 30000}), "offset 26 is 30000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    try {
      ReadExtraRecord(Record({Section(5, c.Body)}));
      ADD_FAILURE() << "read";
    } catch (const ReadError& error) {
      EXPECT_NE(std::string(error.what()).find(c.Reason), std::string::npos) << error.what();
    }
  }
}

// Every section at once, written in tag order whatever order a reader met them in.
TEST(ExtraRecord, AllSectionsInTagOrder) {
  // The branding leaves out the title but gives a licence choice of false, so its flags are 1 + 4
  // = 5 and the licence byte is 0. The maker folder's length follows directly, with no gap for the
  // missing title.
  const ExtraRecord record{.Registration = Demo(),
                           .CodePage = CodePageRecord{936, 2},
                           .Brand = Branding{"Lumen", {}, false},
                           .Texts = TextOverrides{{{0, TextRole::Hint}, "Note"}}};
  const Bytes texts = {1, 0, 0, 8, 4, 0, 'N', 'o', 't', 'e'};
  const Bytes written = WriteExtraRecord(record);
  EXPECT_EQ(written,
            Record({Section(1, DemoBody()), Section(2, {0xA8, 0x03, 2, 0, 0, 0}),
                    Section(3, {5, 0, 5, 0, 'L', 'u', 'm', 'e', 'n'}), Section(4, texts)}));
  // The same four sections in reverse order must give an equal record, so the order of the tags is
  // a habit of the writer and not a condition for reading.
  EXPECT_EQ(
      ReadExtraRecord(Record({Section(4, texts), Section(3, {5, 0, 5, 0, 'L', 'u', 'm', 'e', 'n'}),
                              Section(2, {0xA8, 0x03, 2, 0, 0, 0}), Section(1, DemoBody())})),
      record);
}

}  // namespace
}  // namespace common
