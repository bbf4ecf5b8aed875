#pragma once
// A built installer read back: its resources and the payload among them, unpacked on request
// with errors that name the installer and the resource. A file is read in place, mapped: the
// package is inflated as it is read, and nothing long is copied.

#include <filesystem>
#include <memory>
#include <string>

#include "common/format/extra_record.h"
#include "common/format/package_stream_reader.h"
#include "common/format/setup_config.h"
#include "tools/setupkit/installer/installer_resources.h"
#include "tools/setupkit/pe/resource_tree.h"
#include "tools/setupkit/system/code_page.h"
#include "tools/setupkit/system/file_io.h"

namespace setupkit {

inline constexpr unsigned kDefaultCodePage = 936;

class InstallerFile {
 public:
  // Raises InputError when the file cannot be read or is no PE image with a readable resource
  // directory.
  explicit InstallerFile(const std::filesystem::path& path);
  // The same for the bytes of a file read already; `name` names it in messages.
  InstallerFile(common::Bytes file, std::string name);
  InstallerFile(const InstallerFile&) = delete;  // the payload points into the file's bytes
  InstallerFile& operator=(const InstallerFile&) = delete;

  const std::string& name() const noexcept { return name_; }
  const ResourceList& resources() const noexcept { return resources_; }
  const StoredPayload& payload() const noexcept { return payload_; }
  std::size_t fileBytes() const noexcept { return fileBytes_; }
  std::uint16_t machine() const noexcept { return machine_; }  // as PeImage::machine()
  // The Authenticode certificate table at the end of a signed installer; 0 when unsigned.
  std::size_t signatureBytes() const noexcept { return signatureBytes_; }

  // Each raises InputError naming the installer and the resource when it is missing or broken.
  common::SetupConfig Config() const;
  // The extra record; nothing for an installer without one.
  std::optional<common::ExtraRecord> Extra() const;
  common::Bytes Unpack(std::uint16_t id) const;

  // A checksum the extra record states, compared with the resource as stored.
  struct CheckedChecksum {
    common::ResourceChecksum Stated;
    std::optional<std::string> Mismatch;  // nothing: the stored resource matches
  };
  // Every checksum the extra record states; empty for an installer built before it held them.
  std::vector<CheckedChecksum> Checksums() const;

  // Where the code page to read the installer with came from.
  enum class CodePageSource { Option, Record, Default };
  struct ChosenCodePage {
    unsigned Number;
    CodePageSource Source;
  };
  // The code page of the installer's names and texts: `option` when given (an override), else
  // the one its extra record states, else kDefaultCodePage, the builder's default, for an
  // installer built before the record held it. A damaged record counts as none here; Extra()
  // reports it.
  ChosenCodePage CodePageToRead(std::optional<unsigned> option) const;
  // The package, inflated as it is walked, with the names read in `codePage`; each file's data
  // goes to `files` as it comes. Errors of `files` pass as they are.
  common::StreamedPackage ReadPackage(const CodePage& codePage,
                                      common::PackageFileSink& files) const;

  // The UTF-8 text of a byte string of the installer, or InputError naming `what`.
  static std::string Decode(const CodePage& codePage, std::string_view bytes,
                            const std::string& what);

 private:
  InstallerFile(std::unique_ptr<MappedFile> mapping, common::Bytes held, std::string name);
  [[noreturn]] void Fail(std::uint16_t id, const std::string& reason) const;

  std::string name_;
  std::unique_ptr<MappedFile> mapping_;  // the file's bytes, when it is read from its path
  common::Bytes held_;                   // or else
  ResourceList resources_;
  StoredPayload payload_;
  std::size_t fileBytes_ = 0;
  std::size_t signatureBytes_ = 0;
  std::uint16_t machine_ = 0;
};

}  // namespace setupkit
