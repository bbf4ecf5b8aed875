#include "tools/setupkit/pe/pe_image.h"

#include <algorithm>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/pe/little_endian.h"

namespace setupkit {
namespace {

constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::size_t kSectionHeaderSize = 40;

// Clearing the lowest set bit leaves zero only for a power of two: 0x1000 & 0xFFF is 0, but 0x600
// & 0x5FF is 0x400. Zero is refused because the alignments are used as divisors.
bool IsPowerOfTwo(std::uint32_t value) {
  return value != 0 && (value & (value - 1)) == 0;
}

}  // namespace

// Rounds up to a multiple, leaving exact multiples alone: with alignment 0x200, 0x201 becomes
// 0x400 and 0x400 stays. `alignment` must not be zero.
std::uint32_t AlignUp(std::uint32_t value, std::uint32_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

void PeImage::Fail(const std::string& reason) const {
  throw InputError(fileName_ + ": not a usable Windows executable: " + reason);
}

PeImage::PeImage(common::Bytes file, std::string fileName)
    : held_(std::move(file)), file_(held_), fileName_(std::move(fileName)) {
  Parse();
}

PeImage::PeImage(common::ByteView file, std::string fileName)
    : file_(file), fileName_(std::move(fileName)) {
  Parse();
}

PeImage PeImage::Viewing(common::ByteView file, std::string fileName) {
  return PeImage(file, std::move(fileName));
}

void PeImage::Parse() {
  const auto need = [this](std::size_t offset, std::size_t size, const char* what) {
    if (offset > file_.size() || size > file_.size() - offset)
      Fail(std::string(what) + " lies beyond the end of the file");
  };
  need(0, 64, "the DOS header");
  if (file_[0] != 'M' || file_[1] != 'Z')
    Fail("it does not begin with \"MZ\"");
  const std::uint32_t peOffset = LoadU32(&file_[60]);
  need(peOffset, 24, "the PE header");
  if (LoadU32(&file_[peOffset]) != 0x00004550)
    Fail("no PE signature at offset " + std::to_string(peOffset));
  coffHeader_ = peOffset + 4;
  const std::uint16_t sectionCount = LoadU16(&file_[coffHeader_ + 2]);
  const std::uint16_t optionalSize = LoadU16(&file_[coffHeader_ + 16]);
  optionalHeader_ = coffHeader_ + 20;
  need(optionalHeader_, optionalSize, "the optional header");
  if (optionalSize < 2)
    Fail("the optional header is missing");
  const std::uint16_t magic = LoadU16(&file_[optionalHeader_]);
  if (magic != kPe32Magic && magic != kPe32PlusMagic)
    Fail("unknown optional header magic " + std::to_string(magic));
  is64_ = magic == kPe32PlusMagic;
  const std::size_t countOffset = is64_ ? 108 : 92;
  directoryTable_ = optionalHeader_ + countOffset + 4;
  if (optionalSize < countOffset + 4)
    Fail("the optional header is too short");
  sectionAlignment_ = LoadU32(&file_[optionalHeader_ + 32]);
  fileAlignment_ = LoadU32(&file_[optionalHeader_ + 36]);
  if (!IsPowerOfTwo(sectionAlignment_) || !IsPowerOfTwo(fileAlignment_))
    Fail("its section or file alignment is not a power of two");
  const std::uint32_t directoryCount = LoadU32(&file_[optionalHeader_ + countOffset]);
  if (directoryCount > 16 || countOffset + 4 + std::size_t{directoryCount} * 8 > optionalSize)
    Fail("its data directory table does not fit the optional header");
  for (std::uint32_t i = 0; i < directoryCount; ++i) {
    const std::uint8_t* at = &file_[directoryTable_ + i * 8];
    directories_.push_back({LoadU32(at), LoadU32(at + 4)});
  }

  const std::size_t sectionTable = optionalHeader_ + optionalSize;
  need(sectionTable, sectionCount * kSectionHeaderSize, "the section table");
  for (std::uint16_t i = 0; i < sectionCount; ++i) {
    const std::size_t at = sectionTable + i * kSectionHeaderSize;
    PeSection section;
    const auto* name = &file_[at];
    section.Name.assign(name, std::find(name, name + 8, std::uint8_t{0}));
    section.VirtualSize = LoadU32(&file_[at + 8]);
    section.VirtualAddress = LoadU32(&file_[at + 12]);
    section.SizeOfRawData = LoadU32(&file_[at + 16]);
    section.PointerToRawData = LoadU32(&file_[at + 20]);
    section.Characteristics = LoadU32(&file_[at + 36]);
    section.HeaderOffset = at;
    if (section.SizeOfRawData != 0)
      need(section.PointerToRawData, section.SizeOfRawData, "the data of a section");
    if (!sections_.empty() && section.VirtualAddress < sections_.back().VirtualAddress)
      Fail("its sections are not in address order");
    // A section's addresses must stay inside the 32-bit address space; one that wraps around
    // would seem to hold every address, and moving it would wrap the sections after it.
    const std::uint64_t extent = std::max(section.VirtualSize, section.SizeOfRawData);
    if (section.VirtualAddress + extent > kAddressSpaceEnd)
      Fail("its section " + section.Name + " reaches past the 4 GiB address space");
    sections_.push_back(std::move(section));
  }
}

std::uint16_t PeImage::machine() const noexcept {
  return LoadU16(&file_[coffHeader_]);
}

DataDirectory PeImage::directory(int index) const {
  const auto i = static_cast<std::size_t>(index);
  return i < directories_.size() ? directories_[i] : DataDirectory{};
}

std::size_t PeImage::directoryOffset(int index) const noexcept {
  return directoryTable_ + static_cast<std::size_t>(index) * 8;
}

// The larger of the two sizes counts, so a hit does not mean that the file holds a byte for the
// address. Addresses in the headers or in gaps between sections give -1.
int PeImage::SectionOf(std::uint32_t rva) const noexcept {
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    const auto& s = sections_[i];
    const std::uint32_t extent = std::max(s.VirtualSize, s.SizeOfRawData);
    if (rva >= s.VirtualAddress && rva - s.VirtualAddress < extent)
      return static_cast<int>(i);
  }
  return -1;
}

common::ByteView PeImage::AtRva(std::uint32_t rva, std::uint32_t size,
                                std::string_view what) const {
  const int index = SectionOf(rva);
  if (index < 0)
    Fail(std::string(what) + " at address " + std::to_string(rva) + " lies in no section");
  const auto& s = sections_[static_cast<std::size_t>(index)];
  const std::uint32_t within = rva - s.VirtualAddress;
  if (within > s.SizeOfRawData || size > s.SizeOfRawData - within)
    Fail(std::string(what) + " at address " + std::to_string(rva) + " runs past its section");
  return file_.subspan(s.PointerToRawData + within, size);
}

void PeChecksum::Add(common::ByteView bytes) noexcept {
  const std::uint64_t start = length_;
  length_ += bytes.size();
  std::size_t i = 0;
  if (start % 2 == 1 && i < bytes.size())  // the high byte of a word begun by the last piece
    sum_ += std::uint64_t{bytes[i++]} << 8;
  std::uint64_t sum = 0;
  for (; i + 1 < bytes.size(); i += 2)
    sum += bytes[i] | std::uint32_t{bytes[i + 1]} << 8;
  if (i < bytes.size())
    sum += bytes[i];
  sum_ += sum;
  // The checksum field counts as zero: take back what it added, wherever the pieces cut it.
  for (std::size_t k = 0; k < 4; ++k) {
    const std::uint64_t at = checkSumOffset_ + k;
    if (at >= start && at < length_)
      sum_ -= std::uint64_t{bytes[static_cast<std::size_t>(at - start)]} << (at % 2 == 1 ? 8 : 0);
  }
}

std::uint32_t PeChecksum::Value() const noexcept {
  // Folding after every word keeps the sum in 1..0xFFFF once it is not zero, congruent to the
  // plain sum modulo 0xFFFF.
  const std::uint64_t folded = sum_ == 0 ? 0 : (sum_ - 1) % 0xFFFF + 1;
  return static_cast<std::uint32_t>(folded) + static_cast<std::uint32_t>(length_);
}

std::uint32_t ComputePeChecksum(common::ByteView file, std::size_t checkSumOffset) {
  PeChecksum checksum(checkSumOffset);
  checksum.Add(file);
  return checksum.Value();
}

}  // namespace setupkit
