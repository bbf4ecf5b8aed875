/*
 * Tests the replacement of a stub's main icon and the refusal of malformed icon files. IconFile
 * builds small icon files in memory whose images differ in length and value, so each can be
 * recognised later. One test passes such a file to ReplaceMainIcon and follows the ids in the icon
 * group back to the image data; the other damages one field at a time and expects CheckIconFile to
 * throw an InputError.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "tests/unit/setupkit/test_files.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/pe/icon_file.h"
#include "tools/setupkit/pe/little_endian.h"
#include "tools/setupkit/pe/pe_image.h"

namespace setupkit {
namespace {

// An icon file of `count` images; image i is i + 1 bytes of value i + 1.
common::Bytes IconFile(std::uint16_t count) {
  // A header of 6 bytes and 16 for each directory entry come first, so the images start at 54 in a
  // file of three.
  common::Bytes ico(6 + 16 * count, 0);
  StoreU16(&ico[2], 1);
  StoreU16(&ico[4], count);
  for (std::uint16_t i = 0; i < count; ++i) {
    // Taken anew in each round, because the insert at the end of the loop may reallocate the
    // vector and leave an older pointer dangling.
    std::uint8_t* entry = &ico[6 + 16 * i];
    // Gives 16, 32, 64 and 128; from a fifth image on, the value would no longer fit the byte and
    // be stored as 0.
    entry[0] = static_cast<std::uint8_t>(16 << i);  // width
    entry[1] = static_cast<std::uint8_t>(16 << i);  // height
    StoreU16(entry + 6, 32);                        // bits per pixel
    StoreU32(entry + 8, i + 1u);
    // The file's size before the image is appended is the image's offset, so this has to come
    // before the insert.
    StoreU32(entry + 12, static_cast<std::uint32_t>(ico.size()));
    ico.insert(ico.end(), i + 1u, static_cast<std::uint8_t>(i + 1));
  }
  return ico;
}

std::vector<std::uint16_t> GroupIds(const Resource& group) {
  std::vector<std::uint16_t> ids;
  // An entry in a group resource has 14 bytes, not the 16 of an icon file: it ends in a 2-byte
  // resource id at offset 12 where the file has a 4-byte offset.
  for (std::size_t i = 0; i < LoadU16(&group.Data[4]); ++i)
    ids.push_back(LoadU16(&group.Data[6 + 14 * i + 12]));
  return ids;
}

// Throws for a missing resource, so callers can use the result without a null check.
const Resource& Find(const ResourceList& list, std::uint16_t type, std::uint16_t id) {
  const Resource* found = FindResource(list, type, id);
  if (found == nullptr)
    throw std::runtime_error("missing resource " + std::to_string(id));
  return *found;
}

TEST(MainIcon, ReplacementListsOnlyTheNewImagesUnderUnusedOrFreedIds) {
  const PeImage stub(test::ReadBytes(test::kStub32), "stub.exe");
  ResourceList resources = ReadResources(stub);
  // An icon that no group lists must survive the replacement.
  resources.push_back({ResourceName::FromId(kIconType), ResourceName::FromId(9), 1033, 0, {42}});

  ReplaceMainIcon(resources, IconFile(3), "product.ico");

  const auto group = std::find_if(resources.begin(), resources.end(), [](const Resource& r) {
    return r.Type == ResourceName::FromId(kGroupIconType);
  });
  ASSERT_NE(group, resources.end());
  EXPECT_EQ(group->Name.ToString(), "MAINICON");
  EXPECT_EQ(group->Language, 1033);
  const std::vector<std::uint16_t> ids = GroupIds(*group);
  // The stub's two images had ids 1 and 2; the third new image goes above the stray 9.
  EXPECT_EQ(ids, (std::vector<std::uint16_t>{1, 2, 10}));
  // The group keeps the order of the icon file, so entry i must lead to i + 1 bytes of value i +
  // 1: id 10, the third, holds three bytes of 3.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(Find(resources, kIconType, ids[i]).Data,
              common::Bytes(i + 1, static_cast<std::uint8_t>(i + 1)));
    EXPECT_EQ(group->Data[6 + 14 * i], 16 << i);  // the width came along from the icon file
  }
  EXPECT_EQ(Find(resources, kIconType, 9).Data, common::Bytes{42});
  // Three new images and the stray 9 make four; an old image left behind under an id of its own
  // would raise the count.
  std::size_t icons = 0;
  for (const auto& r : resources)
    icons += r.Type == ResourceName::FromId(kIconType) ? 1 : 0;
  EXPECT_EQ(icons, 4u);
}

TEST(IconFile, BrokenIconFilesAreRefusedNamingTheFile) {
  const auto with = [](auto change) {
    common::Bytes ico = IconFile(2);
    change(ico);
    return ico;
  };
  struct Case {
    const char* Label;
    common::Bytes Ico;
  };
  // The intact file has 6 + 2 * 16 + 1 + 2 = 41 bytes, so a directory of 200 entries or an image
  // of 1000 bytes runs past its end. Offset 2 is the type, 4 the image count, and 8 within an
  // entry the image's size.
  const Case cases[] = {
      {"too short for a header", {0, 0, 1}},
      {"a cursor, not an icon", with([](common::Bytes& b) { b[2] = 2; })},
      {"no image", with([](common::Bytes& b) { StoreU16(&b[4], 0); })},
      {"directory past the end", with([](common::Bytes& b) { StoreU16(&b[4], 200); })},
      {"image past the end", with([](common::Bytes& b) { StoreU32(&b[6 + 16 + 8], 1000); })},
      {"empty image", with([](common::Bytes& b) { StoreU32(&b[6 + 8], 0); })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    try {
      CheckIconFile(c.Ico, "art/app.ico");
      ADD_FAILURE() << "accepted";
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find("art/app.ico"), std::string::npos);
    }
  }
  EXPECT_NO_THROW(CheckIconFile(test::ReadBytes(test::kStubSource / "stub.ico"), "stub.ico"));
}

}  // namespace
}  // namespace setupkit
