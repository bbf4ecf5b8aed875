#include "tools/setupkit/pe/pe_resource_writer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/pe/little_endian.h"

namespace setupkit {
namespace {

struct Layout {
  std::size_t Index = 0;     // of the resource section
  std::uint32_t RawEnd = 0;  // end of the last section's data in the original file
};

Layout CheckLayout(const PeImage& image) {
  const auto fail = [&](const std::string& reason) {
    throw InputError(image.fileName() + ": cannot rewrite its resources: " + reason);
  };
  const DataDirectory resources = image.directory(kResourceDirectory);
  const int index = resources.VirtualAddress == 0 ? -1 : image.SectionOf(resources.VirtualAddress);
  if (index < 0)
    fail("it has no resource section");
  const auto& sections = image.sections();
  const PeSection& rsrc = sections[static_cast<std::size_t>(index)];
  // The rewritten section starts with the root directory, so anything stored ahead of the old root
  // would be lost.
  if (resources.VirtualAddress != rsrc.VirtualAddress)
    fail("its resource directory does not start its section " + rsrc.Name);
  // A signature covers the file's contents and would no longer match after the rewrite.
  if (image.directory(kSecurityDirectory).Size != 0)
    fail("it is signed; sign the built installer instead");

  Layout layout{static_cast<std::size_t>(index), 0};
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const PeSection& s = sections[i];
    if (s.SizeOfRawData == 0)
      continue;
    const std::uint32_t end = s.PointerToRawData + s.SizeOfRawData;
    // Sections need not follow file order, so the end is a maximum and not simply that of the last
    // one in the table.
    layout.RawEnd = std::max(layout.RawEnd, end);
    // The rebuild copies everything before the resource data as one block and appends later
    // sections after it. This works only if file order agrees with table order around the
    // resources; touching ranges are fine.
    if (i < layout.Index && end > rsrc.PointerToRawData)
      fail("section " + s.Name + " lies behind the resources in the file");
    if (i > layout.Index && s.PointerToRawData < rsrc.PointerToRawData + rsrc.SizeOfRawData)
      fail("section " + s.Name + " lies before the resources in the file");
  }
  for (std::size_t i = layout.Index + 1; i < sections.size(); ++i) {
    const PeSection& s = sections[i];
    const bool isRelocations =
        image.SectionOf(image.directory(kBaseRelocationDirectory).VirtualAddress) ==
        static_cast<int>(i);
    if (!isRelocations && (s.Characteristics & kSectionDiscardable) == 0)
      fail("section " + s.Name + " follows the resources and cannot be moved");
    // Only the relocation directory's address is updated after a move, so any other directory
    // pointing into a moved section would be left with a stale address.
    for (int d = 0; d < static_cast<int>(image.directoryCount()); ++d) {
      const DataDirectory dir = image.directory(d);
      if (d != kBaseRelocationDirectory && dir.VirtualAddress != 0 &&
          image.SectionOf(dir.VirtualAddress) == static_cast<int>(i)) {
        fail("data directory " + std::to_string(d) + " lies in section " + s.Name +
             ", which follows the resources");
      }
    }
  }
  return layout;
}

// The rewritten image as pieces: the first holds the headers, up to date but for the checksum,
// which is left zero.
ImagePieces LayOutImage(const PeImage& image, const ResourceList& resources) {
  const Layout layout = CheckLayout(image);
  const auto& sections = image.sections();
  const common::ByteView old = image.bytes();
  const PeSection& rsrc = sections[layout.Index];
  const std::uint32_t fileAlign = image.fileAlignment();
  const std::uint32_t sectionAlign = image.sectionAlignment();

  ImagePieces section = LayOutResourceSection(resources, rsrc.VirtualAddress);
  std::uint64_t sectionSize = 0;
  for (const ImagePiece& piece : section)
    sectionSize += piece.size();
  if (sectionSize > 0x7FFFFFFF)
    throw InputError(image.fileName() + ": the resources would exceed 2 GiB");
  const auto newVirtualSize = static_cast<std::uint32_t>(sectionSize);
  const std::uint32_t newRawSize = AlignUp(newVirtualSize, fileAlign);

  // The headers and every section in front of the resources, which the fields below update.
  ImagePieces pieces(1);
  common::Bytes& out = pieces[0].Held;
  out.assign(old.begin(), old.begin() + rsrc.PointerToRawData);
  std::uint64_t size = out.size();
  for (ImagePiece& piece : section) {
    size += piece.size();
    pieces.push_back(std::move(piece));
  }
  // Everything behind the resource section's data is held in the last piece.
  pieces.emplace_back();
  common::Bytes& tail = pieces.back().Held;
  tail.resize(static_cast<std::size_t>(rsrc.PointerToRawData + newRawSize - size), 0);
  size += tail.size();
  common::Bytes& head = pieces.front().Held;  // `out` again, now that the vector has grown
  StoreU32(&head[rsrc.HeaderOffset + 8], newVirtualSize);
  StoreU32(&head[rsrc.HeaderOffset + 16], newRawSize);

  // Move every later section up or down by whole section alignments. The addresses are summed in
  // 64 bits: a larger resource section can push a section past the 32-bit address space.
  const auto alignUp = [&](std::uint64_t value) {
    return (value + sectionAlign - 1) / sectionAlign * sectionAlign;
  };
  std::uint64_t nextRva = rsrc.VirtualAddress + alignUp(newVirtualSize);
  std::uint64_t imageEnd = nextRva;
  for (std::size_t i = layout.Index + 1; i < sections.size(); ++i) {
    const PeSection& s = sections[i];
    // A section without a virtual size spans its raw data.
    const std::uint32_t span = s.VirtualSize != 0 ? s.VirtualSize : s.SizeOfRawData;
    if (nextRva + alignUp(std::max(span, 1u)) > kAddressSpaceEnd) {
      throw InputError(image.fileName() + ": cannot rewrite its resources: section " + s.Name +
                       " would be moved past the 4 GiB address space");
    }
    const auto rva = static_cast<std::uint32_t>(nextRva);
    StoreU32(&head[s.HeaderOffset + 12], rva);
    if (s.SizeOfRawData != 0) {
      StoreU32(&head[s.HeaderOffset + 20], static_cast<std::uint32_t>(size));
      tail.insert(tail.end(), old.begin() + s.PointerToRawData,
                  old.begin() + s.PointerToRawData + s.SizeOfRawData);
      size += s.SizeOfRawData;
    }
    const DataDirectory relocations = image.directory(kBaseRelocationDirectory);
    if (relocations.VirtualAddress != 0 &&
        image.SectionOf(relocations.VirtualAddress) == static_cast<int>(i)) {
      StoreU32(&head[image.directoryOffset(kBaseRelocationDirectory)],
               relocations.VirtualAddress - s.VirtualAddress + rva);
    }
    nextRva = rva + alignUp(std::max(span, 1u));
    imageEnd = nextRva;
  }

  // Bytes after the last section (a symbol table, an appended payload) keep their place behind it.
  const std::uint32_t overlayStart = std::max<std::uint32_t>(layout.RawEnd, rsrc.PointerToRawData);
  const auto shift = static_cast<std::int64_t>(size) - overlayStart;
  if (overlayStart < old.size())
    tail.insert(tail.end(), old.begin() + overlayStart, old.end());
  const std::uint32_t symbols = LoadU32(&old[image.symbolTablePointerOffset()]);
  if (symbols != 0 && symbols >= overlayStart) {
    StoreU32(&head[image.symbolTablePointerOffset()],
             static_cast<std::uint32_t>(static_cast<std::int64_t>(symbols) + shift));
  }

  const std::uint32_t initialized = LoadU32(&old[image.sizeOfInitializedDataOffset()]);
  StoreU32(&head[image.sizeOfInitializedDataOffset()],
           initialized - rsrc.SizeOfRawData + newRawSize);
  if (imageEnd > kAddressSpaceEnd - 1)
    throw InputError(image.fileName() +
                     ": cannot rewrite its resources: the image would reach "
                     "past the 4 GiB address space");
  StoreU32(&head[image.sizeOfImageOffset()], static_cast<std::uint32_t>(imageEnd));
  StoreU32(&head[image.directoryOffset(kResourceDirectory) + 4], newVirtualSize);
  StoreU32(&head[image.checkSumOffset()], 0);
  return pieces;
}

// Passes bytes on to the output and into the checksum.
class ChecksummedSink final : public common::ByteSink {
 public:
  ChecksummedSink(common::ByteSink& out, PeChecksum& checksum) : out_(out), checksum_(checksum) {}
  void Write(common::ByteView bytes) override {
    checksum_.Add(bytes);
    out_.Write(bytes);
  }

 private:
  common::ByteSink& out_;
  PeChecksum& checksum_;
};

}  // namespace

std::uint64_t ReplaceResourceSection(const PeImage& image, const ResourceList& resources,
                                     common::RewritableSink& out) {
  const ImagePieces pieces = LayOutImage(image, resources);
  PeChecksum checksum(image.checkSumOffset());
  ChecksummedSink summed(out, checksum);
  std::uint64_t size = 0;
  for (const ImagePiece& piece : pieces) {
    if (piece.Blob != nullptr)
      piece.Blob->CopyTo(summed);
    else
      summed.Write(piece.Held);
    size += piece.size();
  }
  std::array<std::uint8_t, 4> field{};
  StoreU32(field.data(), checksum.Value());
  out.Rewrite(image.checkSumOffset(), field);
  return size;
}

common::Bytes ReplaceResourceSection(const PeImage& image, const ResourceList& resources) {
  common::MemorySink out;
  ReplaceResourceSection(image, resources, out);
  return out.Take();
}

}  // namespace setupkit
