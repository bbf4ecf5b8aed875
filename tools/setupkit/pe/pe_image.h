#pragma once
// A Windows PE executable (PE32 or PE32+) held in memory: its headers, sections and data
// directories, read strictly so that a later rewrite can trust every offset.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes/bytes.h"

namespace setupkit {

inline constexpr int kResourceDirectory = 2;
inline constexpr int kSecurityDirectory = 4;
inline constexpr int kBaseRelocationDirectory = 5;

inline constexpr std::uint32_t kSectionDiscardable = 0x02000000;
// Where an image's 32-bit relative addresses end: no section may reach past it.
inline constexpr std::uint64_t kAddressSpaceEnd = std::uint64_t{1} << 32;

struct PeSection {
  std::string Name;
  std::uint32_t VirtualSize = 0;
  std::uint32_t VirtualAddress = 0;
  std::uint32_t SizeOfRawData = 0;
  std::uint32_t PointerToRawData = 0;
  std::uint32_t Characteristics = 0;
  std::size_t HeaderOffset = 0;  // where this section's 40-byte header sits in the file
};

struct DataDirectory {
  std::uint32_t VirtualAddress = 0;
  std::uint32_t Size = 0;
};

class PeImage {
 public:
  // Raises InputError naming `fileName` when the bytes are no well-formed PE image.
  PeImage(common::Bytes file, std::string fileName);
  // The same for bytes kept by the caller (a mapped file), which must outlive the image.
  static PeImage Viewing(common::ByteView file, std::string fileName);
  PeImage(PeImage&&) noexcept = default;  // the bytes held keep their place
  PeImage& operator=(PeImage&&) noexcept = default;
  PeImage(const PeImage&) = delete;
  PeImage& operator=(const PeImage&) = delete;

  common::ByteView bytes() const noexcept { return file_; }
  const std::string& fileName() const noexcept { return fileName_; }
  bool is64() const noexcept { return is64_; }
  // The COFF header's machine type: 0x14C x86, 0x8664 x64, 0xAA64 ARM64.
  std::uint16_t machine() const noexcept;
  std::uint32_t fileAlignment() const noexcept { return fileAlignment_; }
  std::uint32_t sectionAlignment() const noexcept { return sectionAlignment_; }
  const std::vector<PeSection>& sections() const noexcept { return sections_; }
  std::size_t directoryCount() const noexcept { return directories_.size(); }
  DataDirectory directory(int index) const;

  // The index of the section whose virtual range holds `rva`, or -1.
  int SectionOf(std::uint32_t rva) const noexcept;
  // The file bytes behind [rva, rva + size); raises InputError when they are not all in the file.
  common::ByteView AtRva(std::uint32_t rva, std::uint32_t size, std::string_view what) const;

  // File offsets of header fields that a rewrite updates.
  std::size_t symbolTablePointerOffset() const noexcept { return coffHeader_ + 8; }
  std::size_t sizeOfInitializedDataOffset() const noexcept { return optionalHeader_ + 8; }
  std::size_t sizeOfImageOffset() const noexcept { return optionalHeader_ + 56; }
  std::size_t checkSumOffset() const noexcept { return optionalHeader_ + 64; }
  std::size_t directoryOffset(int index) const noexcept;

 private:
  PeImage(common::ByteView file, std::string fileName);
  void Parse();
  [[noreturn]] void Fail(const std::string& reason) const;

  common::Bytes held_;
  common::ByteView file_;
  std::string fileName_;
  bool is64_ = false;
  std::size_t coffHeader_ = 0;
  std::size_t optionalHeader_ = 0;
  std::size_t directoryTable_ = 0;
  std::uint32_t fileAlignment_ = 0;
  std::uint32_t sectionAlignment_ = 0;
  std::vector<DataDirectory> directories_;
  std::vector<PeSection> sections_;
};

// The standard PE image checksum, of a file given front to back in pieces of any length: the sum
// of its little-endian 16-bit words with the carries folded back in, plus its length. The
// checksum field itself counts as zero.
class PeChecksum {
 public:
  explicit PeChecksum(std::size_t checkSumOffset) noexcept : checkSumOffset_(checkSumOffset) {}
  void Add(common::ByteView bytes) noexcept;
  std::uint32_t Value() const noexcept;

 private:
  std::size_t checkSumOffset_;
  std::uint64_t length_ = 0;
  std::uint64_t sum_ = 0;  // of the words, unfolded: 2^32 words of 16 bits cannot overflow it
};

// The standard PE image checksum of `file`, with the checksum field at `checkSumOffset` counted
// as zero.
std::uint32_t ComputePeChecksum(common::ByteView file, std::size_t checkSumOffset);

std::uint32_t AlignUp(std::uint32_t value, std::uint32_t alignment);

}  // namespace setupkit
