#include "tools/setupkit/pe/resource_tree.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <set>
#include <tuple>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/pe/little_endian.h"

namespace setupkit {
namespace {

constexpr std::uint32_t kSubdirectoryBit = 0x80000000;
constexpr std::uint32_t kNameBit = 0x80000000;
constexpr std::size_t kDirectoryHeaderSize = 16;
constexpr std::size_t kEntrySize = 8;
constexpr std::size_t kDataEntrySize = 16;
constexpr int kLevels = 3;  // type, name, language

class SectionReader {
 public:
  SectionReader(const PeImage& image, common::ByteView section, std::uint32_t sectionRva,
                std::size_t copyLimit)
      : image_(image), section_(section), sectionRva_(sectionRva), copyLimit_(copyLimit) {}

  ResourceList Read() {
    ResourceList out;
    Resource current;
    ReadDirectory(0, 0, current, out);
    return out;
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const {
    throw InputError(image_.fileName() + ": damaged resource directory: " + reason);
  }

  void Need(std::size_t offset, std::size_t size, const char* what) const {
    if (offset > section_.size() || size > section_.size() - offset)
      Fail(std::string(what) + " at offset " + std::to_string(offset) + " lies outside it");
  }

  // Without the top bit the field is the id itself. With it, the rest is the offset of a 16-bit
  // length followed by that many UTF-16 units and no terminator: 0x80000100 means a length at
  // 0x100 and text from 0x102.
  ResourceName ReadName(std::uint32_t field) const {
    if ((field & kNameBit) == 0) {
      if (field > 0xFFFF)
        Fail("an id above 65535");
      return ResourceName::FromId(static_cast<std::uint16_t>(field));
    }
    const std::size_t at = field & ~kNameBit;
    Need(at, 2, "a name");
    const std::uint16_t length = LoadU16(&section_[at]);
    Need(at + 2, std::size_t{length} * 2, "a name");
    ResourceName name{false, 0, {}};
    for (std::size_t i = 0; i < length; ++i)
      name.Text.push_back(static_cast<char16_t>(LoadU16(&section_[at + 2 + i * 2])));
    return name;
  }

  void ReadDirectory(std::size_t at, int level, Resource& current, ResourceList& out) {
    // Refusing a second visit stops cycles and also keeps shared subdirectories from multiplying
    // the work.
    if (!visited_.insert(at).second)
      Fail("a directory is reached twice");
    Need(at, kDirectoryHeaderSize, "a directory");
    // Named entries and id entries are counted separately but stored in one run, so the sum gives
    // the number to read.
    const std::size_t count =
        std::size_t{LoadU16(&section_[at + 12])} + LoadU16(&section_[at + 14]);
    Need(at + kDirectoryHeaderSize, count * kEntrySize, "a directory's entries");
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* entry = &section_[at + kDirectoryHeaderSize + i * kEntrySize];
      const std::uint32_t nameField = LoadU32(entry);
      const std::uint32_t target = LoadU32(entry + 4);
      const bool isDirectory = (target & kSubdirectoryBit) != 0;
      // Entries at levels 0 and 1 must lead to directories and those at level 2 to data, which
      // also limits the recursion to three calls deep.
      if (isDirectory != (level < kLevels - 1))
        Fail("the directory is not three levels deep");
      if (level == 0) {
        current.Type = ReadName(nameField);
      } else if (level == 1) {
        current.Name = ReadName(nameField);
      } else {
        if ((nameField & kNameBit) != 0 || nameField > 0xFFFF)
          Fail("a language that is no 16-bit id");
        current.Language = static_cast<std::uint16_t>(nameField);
      }
      if (isDirectory) {
        ReadDirectory(target & ~kSubdirectoryBit, level + 1, current, out);
      } else {
        ReadData(target, current, out);
      }
    }
  }

  // Each resource is named once and has data of its own: a rewrite keeps one resource per name,
  // and leaves sharing data would let a small section stand for any number of copies of it.
  void ReadData(std::size_t at, Resource& current, ResourceList& out) {
    const std::string name = current.Type.ToString() + "/" + current.Name.ToString() + "/" +
                             std::to_string(current.Language);
    if (!names_.emplace(current.Type, current.Name, current.Language).second)
      Fail("resource " + name + " is named twice");
    if (!dataEntries_.insert(at).second)
      Fail("the data entry of resource " + name + " is reached twice");
    Need(at, kDataEntrySize, "a data entry");
    const std::uint32_t rva = LoadU32(&section_[at]);
    const std::uint32_t size = LoadU32(&section_[at + 4]);
    current.CodePage = LoadU32(&section_[at + 8]);
    if (rva < sectionRva_)
      Fail("resource " + name + " lies before its section");
    const std::size_t start = rva - sectionRva_;
    Need(start, size, "the data of a resource");
    if (size != 0) {
      const auto next = blobs_.lower_bound(start);
      if ((next != blobs_.end() && next->first < start + size) ||
          (next != blobs_.begin() && std::prev(next)->second > start))
        Fail("the data of resource " + name + " overlaps another's");
      blobs_.emplace(start, start + size);
    }
    const auto data = section_.subspan(start, size);
    if (data.size() > copyLimit_) {
      current.Data.clear();
      current.Blob = std::make_shared<const ViewedBlob>(data);
    } else {
      current.Data.assign(data.begin(), data.end());
      current.Blob = nullptr;
    }
    out.push_back(current);
  }

  const PeImage& image_;
  common::ByteView section_;
  std::uint32_t sectionRva_;
  std::size_t copyLimit_;
  std::set<std::size_t> visited_;
  std::set<std::size_t> dataEntries_;
  std::set<std::tuple<ResourceName, ResourceName, std::uint16_t>> names_;
  std::map<std::size_t, std::size_t> blobs_;  // start to end of the data read so far
};

using LanguageMap = std::map<std::uint16_t, const Resource*>;
using NameMap = std::map<ResourceName, LanguageMap>;
using TypeMap = std::map<ResourceName, NameMap>;

std::size_t DirectorySize(std::size_t entries) {
  return kDirectoryHeaderSize + entries * kEntrySize;
}

// The two counts tell a reader where the named entries stop, so the caller must write all named
// entries before the ids. The map order does that.
void PutDirectoryHeader(common::Bytes& out, std::size_t at, std::size_t named, std::size_t ids) {
  // Characteristics, time stamp and version stay zero.
  StoreU16(&out[at + 12], static_cast<std::uint16_t>(named));
  StoreU16(&out[at + 14], static_cast<std::uint16_t>(ids));
}

std::size_t Align(std::size_t value, std::size_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

}  // namespace

// Text names sort before ids, and each kind ascends, which is the order the PE format requires
// within a directory. The maps used for writing depend on this, so changing it changes the layout
// of the section.
std::strong_ordering ResourceName::operator<=>(const ResourceName& other) const {
  if (IsId != other.IsId)
    return IsId ? std::strong_ordering::greater : std::strong_ordering::less;
  if (IsId)
    return Id <=> other.Id;
  return Text <=> other.Text;
}

// Lossy outside ASCII: different names can give the same text, so the result suits messages and
// not comparison.
std::string ResourceName::ToString() const {
  if (IsId)
    return std::to_string(Id);
  std::string out;
  for (char16_t c : Text)
    out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

ResourceList ReadResources(const PeImage& image, std::size_t copyLimit) {
  const DataDirectory directory = image.directory(kResourceDirectory);
  if (directory.VirtualAddress == 0)
    return {};
  const int index = image.SectionOf(directory.VirtualAddress);
  if (index < 0)
    throw InputError(image.fileName() + ": its resource directory lies in no section");
  const PeSection& section = image.sections()[static_cast<std::size_t>(index)];
  const std::uint32_t start = directory.VirtualAddress;
  const std::uint32_t end = section.VirtualAddress + section.SizeOfRawData;
  if (start >= end)
    throw InputError(image.fileName() + ": its resource section holds no data");
  // Data entries address their blobs by RVA from the section start, so read the whole rest of it.
  const common::ByteView bytes = image.AtRva(start, end - start, "the resource section");
  return SectionReader(image, bytes, start, copyLimit).Read();
}

ImagePieces LayOutResourceSection(const ResourceList& resources, std::uint32_t sectionRva) {
  TypeMap tree;
  for (const auto& resource : resources)
    tree[resource.Type][resource.Name][resource.Language] = &resource;

  // Offsets of every part, level by level.
  std::size_t directories = DirectorySize(tree.size());
  std::size_t leaves = 0;
  std::vector<std::u16string> strings;
  for (const auto& [type, names] : tree) {
    directories += DirectorySize(names.size());
    if (!type.IsId)
      strings.push_back(type.Text);
    for (const auto& [name, languages] : names) {
      directories += DirectorySize(languages.size());
      leaves += languages.size();
      if (!name.IsId)
        strings.push_back(name.Text);
    }
  }
  const std::size_t dataEntries = directories;
  const std::size_t stringArea = dataEntries + leaves * kDataEntrySize;
  std::map<std::u16string, std::size_t> stringOffsets;
  std::size_t cursor = stringArea;
  for (const auto& text : strings) {
    if (stringOffsets.emplace(text, cursor).second)
      cursor += 2 + text.size() * 2;
  }
  cursor = Align(cursor, 8);

  ImagePieces pieces(1);
  pieces.reserve(1 + 2 * leaves);  // a blob and the piece behind it each; `out` stays in place
  pieces[0].Held.assign(cursor, 0);
  common::Bytes& out = pieces[0].Held;  // every directory, entry and name lies in the first piece
  std::uint64_t sectionSize = cursor;
  const auto append = [&](common::ByteView bytes) {
    if (pieces.back().Blob != nullptr)
      pieces.emplace_back();
    common::Bytes& held = pieces.back().Held;
    held.insert(held.end(), bytes.begin(), bytes.end());
    sectionSize += bytes.size();
  };
  const auto putName = [&](std::size_t entryAt, const ResourceName& name) {
    if (name.IsId) {
      StoreU32(&out[entryAt], name.Id);
    } else {
      StoreU32(&out[entryAt], kNameBit | static_cast<std::uint32_t>(stringOffsets.at(name.Text)));
    }
  };
  const auto countNamed = [](const auto& map) {
    return static_cast<std::size_t>(
        std::count_if(map.begin(), map.end(), [](const auto& item) { return !item.first.IsId; }));
  };

  std::size_t nextDirectory = DirectorySize(tree.size());
  std::size_t nextLeaf = dataEntries;
  PutDirectoryHeader(out, 0, countNamed(tree), tree.size() - countNamed(tree));
  std::size_t typeEntry = kDirectoryHeaderSize;
  for (const auto& [type, names] : tree) {
    const std::size_t nameDirectory = nextDirectory;
    nextDirectory += DirectorySize(names.size());
    putName(typeEntry, type);
    StoreU32(&out[typeEntry + 4], kSubdirectoryBit | static_cast<std::uint32_t>(nameDirectory));
    typeEntry += kEntrySize;
    PutDirectoryHeader(out, nameDirectory, countNamed(names), names.size() - countNamed(names));
    std::size_t nameEntry = nameDirectory + kDirectoryHeaderSize;
    for (const auto& [name, languages] : names) {
      const std::size_t languageDirectory = nextDirectory;
      nextDirectory += DirectorySize(languages.size());
      putName(nameEntry, name);
      StoreU32(&out[nameEntry + 4],
               kSubdirectoryBit | static_cast<std::uint32_t>(languageDirectory));
      nameEntry += kEntrySize;
      PutDirectoryHeader(out, languageDirectory, 0, languages.size());
      std::size_t languageEntry = languageDirectory + kDirectoryHeaderSize;
      for (const auto& [language, resource] : languages) {
        StoreU32(&out[languageEntry], language);
        StoreU32(&out[languageEntry + 4], static_cast<std::uint32_t>(nextLeaf));
        languageEntry += kEntrySize;
        const std::uint64_t dataAt = sectionSize;
        if (resource->Blob) {
          pieces.push_back({{}, resource->Blob.get()});
          sectionSize += resource->Blob->size();
        } else {
          append(resource->Data);
        }
        const std::array<std::uint8_t, 8> zeros{};
        append(common::ByteView(zeros).first(static_cast<std::size_t>((8 - sectionSize % 8) % 8)));
        StoreU32(&out[nextLeaf], sectionRva + static_cast<std::uint32_t>(dataAt));
        StoreU32(&out[nextLeaf + 4], static_cast<std::uint32_t>(resource->DataSize()));
        StoreU32(&out[nextLeaf + 8], resource->CodePage);
        nextLeaf += kDataEntrySize;
      }
    }
  }
  for (const auto& [text, at] : stringOffsets) {
    StoreU16(&out[at], static_cast<std::uint16_t>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i)
      StoreU16(&out[at + 2 + i * 2], static_cast<std::uint16_t>(text[i]));
  }
  return pieces;
}

common::Bytes WriteResourceSection(const ResourceList& resources, std::uint32_t sectionRva) {
  common::MemorySink out;
  for (const ImagePiece& piece : LayOutResourceSection(resources, sectionRva)) {
    if (piece.Blob != nullptr)
      piece.Blob->CopyTo(out);
    else
      out.Write(piece.Held);
  }
  return out.Take();
}

// Matches numeric names only and ignores the language, so the first match in list order is
// returned, or null if there is none. The pointer refers into `resources` and is invalidated when
// the list is reallocated or the entry is moved or erased.
const Resource* FindResource(const ResourceList& resources, std::uint16_t type, std::uint16_t id) {
  const auto found = std::find_if(resources.begin(), resources.end(), [&](const Resource& r) {
    return r.Type == ResourceName::FromId(type) && r.Name == ResourceName::FromId(id);
  });
  return found == resources.end() ? nullptr : &*found;
}

}  // namespace setupkit
