#include "tools/setupkit/installer/installer_file.h"

#include "common/bytes/errors.h"
#include "common/format/compressed_resource.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/pe/pe_image.h"
#include "tools/setupkit/system/file_io.h"
#include "tools/setupkit/system/utf8_path.h"

namespace setupkit {

namespace {

// Resources up to this size are copied out of the file: the stub's own and the small records.
// Longer ones, the package above all, are read where they lie.
constexpr std::size_t kCopyLimit = std::size_t{1} << 20;

}  // namespace

InstallerFile::InstallerFile(const std::filesystem::path& path)
    : InstallerFile(std::make_unique<MappedFile>(path), {}, Utf8(path)) {}

InstallerFile::InstallerFile(common::Bytes file, std::string name)
    : InstallerFile(nullptr, std::move(file), std::move(name)) {}

InstallerFile::InstallerFile(std::unique_ptr<MappedFile> mapping, common::Bytes held,
                             std::string name)
    : name_(std::move(name)), mapping_(std::move(mapping)), held_(std::move(held)) {
  const PeImage image =
      PeImage::Viewing(mapping_ ? mapping_->bytes() : common::ByteView(held_), name_);
  resources_ = ReadResources(image, kCopyLimit);
  payload_ = ViewPayload(resources_);
  fileBytes_ = image.bytes().size();
  signatureBytes_ = image.directory(kSecurityDirectory).Size;
  machine_ = image.machine();
}

void InstallerFile::Fail(std::uint16_t id, const std::string& reason) const {
  throw InputError(name_ + ": resource " + std::to_string(id) + " (" +
                   common::PayloadResourceName(id) + ") " + reason);
}

common::SetupConfig InstallerFile::Config() const {
  if (!payload_.Config)
    Fail(common::kConfigResource, "is missing");
  // Checked before decoding, so that a record of the wrong length is reported with both its actual
  // and its expected size.
  if (payload_.Config->size() != common::kSetupConfigSize) {
    Fail(common::kConfigResource, "is " + std::to_string(payload_.Config->size()) + " bytes, not " +
                                      std::to_string(common::kSetupConfigSize));
  }
  return common::ReadSetupConfig(*payload_.Config);
}

std::optional<common::ExtraRecord> InstallerFile::Extra() const {
  if (!payload_.Extra)
    return std::nullopt;
  try {
    return common::ReadExtraRecord(*payload_.Extra);
  } catch (const common::ReadError& error) {
    // Fail never returns, which is why no return statement follows the catch. An absent record is
    // an empty result, a damaged one an exception.
    Fail(common::kExtraResource, std::string("is damaged: ") + error.what());
  }
}

std::vector<InstallerFile::CheckedChecksum> InstallerFile::Checksums() const {
  std::vector<CheckedChecksum> checked;
  const std::optional<common::ExtraRecord> extra = Extra();
  if (!extra || !extra->Checksums)
    return checked;
  for (const common::ResourceChecksum& stated : *extra->Checksums) {
    const std::optional<common::ByteView>& stored =
        stated.Resource == common::kUninstallerResource ? payload_.Uninstaller
        : stated.Resource == common::kLicenceResource   ? payload_.Licence
                                                        : payload_.Package;
    checked.push_back({stated, common::ChecksumMismatch(stated, stored ? &*stored : nullptr)});
  }
  return checked;
}

InstallerFile::ChosenCodePage InstallerFile::CodePageToRead(std::optional<unsigned> option) const {
  // Returns before the record is looked at, so an override works even when the record is damaged.
  // With option 1252 and a record stating 936, the result is 1252 from Option.
  if (option)
    return {*option, CodePageSource::Option};
  if (payload_.Extra) {
    try {
      const common::ExtraRecord record = common::ReadExtraRecord(*payload_.Extra);
      if (record.CodePage)
        return {record.CodePage->CodePage, CodePageSource::Record};
    } catch (const common::ReadError&) {
      // Extra() names the damage wherever the record is read.
    }
  }
  return {kDefaultCodePage, CodePageSource::Default};
}

common::Bytes InstallerFile::Unpack(std::uint16_t id) const {
  const std::optional<common::ByteView>* stored =
      id == common::kUninstallerResource ? &payload_.Uninstaller
      : id == common::kLicenceResource   ? &payload_.Licence
                                         : &payload_.Package;
  if (!*stored)
    Fail(id, "is missing");
  try {
    return common::UnpackResourceExactly(**stored);
  } catch (const std::exception& error) {
    Fail(id, std::string("cannot be unpacked: ") + error.what());
  }
}

common::StreamedPackage InstallerFile::ReadPackage(const CodePage& codePage,
                                                   common::PackageFileSink& files) const {
  if (!payload_.Package)
    Fail(common::kPackageResource, "is missing");
  std::optional<common::ResourceInflater> inflater;
  try {
    // Pages of the file read once are let go: a large installer is not held whole.
    inflater.emplace(*payload_.Package, [this](common::ByteView done) {
      if (mapping_)
        mapping_->Release(done);
    });
  } catch (const std::exception& error) {
    Fail(common::kPackageResource, std::string("cannot be unpacked: ") + error.what());
  }
  try {
    return common::ReadPackageStream(*inflater, codePage.leadBytes(), files);
  } catch (const InputError&) {
    throw;  // the files' own, which names its file
  } catch (const common::DecompressionError& error) {
    Fail(common::kPackageResource, std::string("cannot be unpacked: ") + error.what());
  } catch (const common::UnsafePathError& error) {
    // Whether a byte 0x5C separates depends on the code page the names were read in.
    Fail(common::kPackageResource,
         std::string("is damaged: ") + error.what() + " (names read in code page " +
             std::to_string(codePage.number()) + "; give the installer's own with --code-page)");
  } catch (const std::exception& error) {
    Fail(common::kPackageResource, std::string("is damaged: ") + error.what());
  }
}

std::string InstallerFile::Decode(const CodePage& codePage, std::string_view bytes,
                                  const std::string& what) {
  auto text = codePage.ToUtf8(bytes);
  if (!text) {
    throw InputError(what + " is no text of code page " + std::to_string(codePage.number()) +
                     "; give the installer's code page with --code-page");
  }
  return *text;
}

}  // namespace setupkit
