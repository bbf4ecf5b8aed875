/*
 * Turns a product description, its payload folder and a stub program into one installer file. A
 * single-use builder first encodes and checks the texts, paths and small inputs, then streams the
 * payload through the compressor into an intermediate package, and finally writes the stub with a
 * resource section that holds everything. Names are turned into code page bytes early, and later
 * steps work on those and on the walked file list. The checksums need the finished package, so the
 * record that holds them is made twice: once as a trial, once for real.
 */
#include "tools/setupkit/installer/installer_build.h"

#include <algorithm>
#include <limits>
#include <set>

#include "common/bytes/errors.h"
#include "common/format/compressed_resource.h"
#include "common/format/extra_record.h"
#include "common/format/package_writer.h"
#include "common/format/resource_packer.h"
#include "common/format/setup_config.h"
#include "common/paths/path_rules.h"
#include "common/paths/relative_path.h"
#include "common/texts/text_width.h"
#include "common/texts/window_texts.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/input/install_path_limits.h"
#include "tools/setupkit/input/jpeg_size.h"
#include "tools/setupkit/input/licence_text.h"
#include "tools/setupkit/input/package_order.h"
#include "tools/setupkit/input/payload_index.h"
#include "tools/setupkit/input/payload_walk.h"
#include "tools/setupkit/input/windows_name.h"
#include "tools/setupkit/installer/installer_resources.h"
#include "tools/setupkit/installer/product_version.h"
#include "tools/setupkit/pe/icon_file.h"
#include "tools/setupkit/pe/pe_image.h"
#include "tools/setupkit/pe/pe_resource_writer.h"
#include "tools/setupkit/system/code_page.h"
#include "tools/setupkit/system/file_io.h"
#include "tools/setupkit/system/utf8_path.h"

namespace setupkit {
namespace {

// Holds references to the description, the inputs, the output path and the progress bar, so these
// must outlive it. The encoded texts, the walked files and the result are filled in as Build goes
// along, and later steps read what earlier ones left there.
class Builder {
 public:
  Builder(const ProductDescription& description, const BuildInputs& inputs,
          const std::filesystem::path& output, ProgressBar& progress)
      : d_(description),
        inputs_(inputs),
        output_(output),
        progress_(progress),
        codePage_(description.CodePage),
        file_(Utf8(description.File)) {}

  // The order lets faulty texts, paths, icons and pictures fail before the long compression
  // starts. Call it once per builder, since the result is moved out at the end.
  BuiltInstaller Build() {
    // Comes first because the path checks, the configuration and the package outline use the
    // encoded texts.
    EncodeTexts();
    walk_ = WalkPayload(d_.Payload, codePage_, ExcludeList(d_.Exclude));
    // The file order is final after this step. Package lists the files in this order and its
    // reader finds each one by position, so the list must not change while the package is written.
    if (d_.Compression.Kind == common::Codec::Xz)
      OrderGroupsByBytesPerFile(walk_.Files);  // the decoder works ahead of the writer
    for (const auto& folder : walk_.EmptyFolders) {
      result_.Warnings.push_back(Utf8(d_.Payload) + "/" + folder +
                                 ": empty folder left out (an installer carries only files)");
    }
    const PayloadIndex index(walk_.Files, codePage_);
    CheckPayloadPaths();
    const std::string launch = PayloadPath(index, d_.Launch, "launch");
    std::vector<std::string> components;
    for (std::size_t i = 0; i < d_.Components.size(); ++i) {
      // Messages count components from 1: the entry at i = 0 is reported as components[1].
      components.push_back(
          PayloadPath(index, d_.Components[i], "components[" + std::to_string(i + 1) + "]"));
    }
    // The shortcut records refer to these icon bytes, so the vector must live until Package has
    // written them.
    std::vector<common::Bytes> icons;
    std::vector<common::ShortcutRecord> shortcuts = Shortcuts(index, icons);

    PayloadResources payload;
    payload.Config = common::WriteSetupConfig(Config());
    payload.Licence = Licence();
    payload.Uninstaller = Uninstaller();
    (void)Extra({});  // its errors come before the package is read and compressed
    // A page without a picture keeps an empty slot here and gets flag 0 in Config, so flags and
    // pictures agree.
    for (std::size_t i = 0; i < d_.Backgrounds.size(); ++i) {
      if (d_.Backgrounds[i])
        payload.Backgrounds[i] = Background(*d_.Backgrounds[i]);
    }
    common::Bytes productIcon;
    // Read and checked now, though it is used only after the package is done, so that a bad icon
    // does not cost a whole compression.
    if (d_.Icon) {
      productIcon = ReadWholeFile(*d_.Icon);
      CheckIconFile(productIcon, Utf8(*d_.Icon));
    }
    const common::Bytes stubBytes = ReadWholeFile(inputs_.Stub);
    const PeImage stub(stubBytes, Utf8(inputs_.Stub));
    // The stub's own resources are the starting point. Version record, payload, package and icon
    // are put into this list, and ReplaceResourceSection writes the stub out with it.
    ResourceList resources = ReadResources(stub);
    if (d_.Registration)
      PutProductVersion(resources, *d_.Registration, Utf8(inputs_.Stub));

    // The compressed package goes to a file instead of memory. It is never committed: it only
    // feeds the checksums and the copy into the installer.
    OutputFile package(output_);
    // Package must finish before Checksums reads the file back, and the extra record must be in
    // place before payload is moved into the resources.
    Package(launch, std::move(shortcuts), std::move(components), package);
    payload.Extra = Extra(Checksums(payload, package));

    progress_.Start("writing the installer", 0);
    PutPayload(resources, std::move(payload));
    // The blob refers to package and does not copy it, so package must stay in scope until
    // ReplaceResourceSection returns.
    PutPackage(resources, std::make_shared<const PackageBlob>(package));
    if (d_.Icon)
      ReplaceMainIcon(resources, productIcon, Utf8(*d_.Icon));
    OutputFile installer(output_);
    result_.InstallerBytes = ReplaceResourceSection(stub, resources, installer);
    // Reached only when the whole installer has been written; an exception on the way skips it.
    installer.Commit();
    progress_.Finish();
    return std::move(result_);
  }

 private:
  // For faults in the description, whose path is put in front. Faults in a payload file or a
  // picture throw InputError directly, with that file's path.
  [[noreturn]] void Fail(const std::string& reason) const {
    throw InputError(file_ + ": " + reason);
  }

  // `text` in the code page, or an error naming `what` and the first character it cannot hold.
  std::string Convert(const std::string& text, const std::string& what) const {
    // The fault is looked up only after a failed conversion. The general wording covers a failure
    // for which FindFault names no character.
    auto encoded = codePage_.FromUtf8(text);
    if (!encoded) {
      const auto fault = codePage_.FindFault(text);
      Fail(what + " \"" + text + "\" holds " +
           (fault ? codePage_.Describe(*fault) + " (character " + std::to_string(fault->Index) + ")"
                  : "text that code page " + std::to_string(codePage_.number()) +
                        " cannot represent"));
    }
    return *encoded;
  }

  // A name of a field of the configuration record or the package, in the code page.
  std::string Encode(const std::string& text, const std::string& what) const {
    // The limit counts encoded bytes, not characters: in code page 936 a Chinese character takes
    // two bytes, so ten of them use 20 bytes of the field. Exactly kNameFieldSize bytes are still
    // accepted.
    std::string encoded = Convert(text, what);
    if (encoded.size() > common::kNameFieldSize) {
      Fail(what + " \"" + text + "\" is " + std::to_string(encoded.size()) +
           " bytes in code page " + std::to_string(codePage_.number()) + "; its field holds " +
           std::to_string(common::kNameFieldSize));
    }
    return encoded;
  }

  void EncodeTexts() {
    title_ = Encode(d_.Title, "title");
    defaultDir_ = Encode(d_.DefaultDir, "default_dir");
    if (!common::IsValidDestination(defaultDir_) || defaultDir_.back() == '\\')
      Fail("default_dir \"" + d_.DefaultDir +
           "\" must be a full path on a drive C to Z, without a backslash at its end");
    group_ = Encode(d_.Group, "group");
    // An empty group skips these checks. They search the UTF-8 text, where the byte 0x5C is always
    // a backslash; in a double-byte code page the same byte can be the second half of a character.
    if (!d_.Group.empty()) {
      // The installer makes the group with one directory creation inside the programs menu.
      if (d_.Group.find_first_of("\\/") != std::string::npos) {
        Fail("group \"" + d_.Group +
             "\" must be one folder name: the group lies directly inside the start menu's "
             "programs folder");
      }
      if (const auto problem = WindowsNameProblem(d_.Group))
        Fail("group \"" + d_.Group + "\" cannot be a folder name: " + *problem);
    }
  }

  // Needs both the walk and the encoded default folder. RelativePath is already in the code page,
  // so its size is the number of bytes the package stores. The second test also depends on
  // default_dir, which is why its message names the description as well as the payload file.
  void CheckPayloadPaths() const {
    for (const auto& file : walk_.Files) {
      if (file.RelativePath.size() > common::kNameFieldSize) {
        throw InputError(Utf8(file.Source) + ": its path below the payload folder is " +
                         std::to_string(file.RelativePath.size()) + " bytes in code page " +
                         std::to_string(codePage_.number()) + "; the package field holds " +
                         std::to_string(common::kNameFieldSize));
      }
      if (const auto problem =
              InstallPathProblem(defaultDir_, file.RelativePath, codePage_.leadBytes())) {
        throw InputError(Utf8(file.Source) + ": " + *problem + " (default_dir in " + file_ + ")");
      }
    }
  }

  // Resolves a path written in the description to a walked file and returns that file's own path
  // in the code page, not the text that was given.
  std::string PayloadPath(const PayloadIndex& index, const std::string& path,
                          const std::string& what) const {
    std::string relative = path;
    // Either slash is accepted and a leading one is optional: "bin/app.exe" and "\bin\app.exe" are
    // both checked as "\bin\app.exe". The lookup below still gets the path as written.
    std::replace(relative.begin(), relative.end(), '/', '\\');
    try {
      common::CheckRelativePath(relative.starts_with('\\') ? relative : "\\" + relative, what);
    } catch (const common::UnsafePathError& error) {
      Fail(error.what());
    }
    const PayloadFile* file = index.Find(path);
    if (file == nullptr) {
      Fail(what + " \"" + path + "\" names no file of the payload folder " + Utf8(d_.Payload));
    }
    return file->RelativePath;
  }

  std::vector<common::ShortcutRecord> Shortcuts(const PayloadIndex& index,
                                                std::vector<common::Bytes>& icons) const {
    // Each shortcut adds at most one icon, so with this reserve push_back never reallocates and
    // the elements stay where they are.
    icons.reserve(d_.Shortcuts.size());  // records point into these
    std::vector<common::ShortcutRecord> records;
    for (const auto& s : d_.Shortcuts) {
      common::ShortcutRecord record;
      // The target decides the kind: when it is set, the url is not looked at.
      if (!s.Target.empty()) {
        record.Kind = common::kShellLink;
        record.Target = PayloadPath(index, s.Target, s.Label + " target");
      } else {
        record.Kind = common::kInternetShortcut;
        record.Target = Encode(s.Url, s.Label + " url");
      }
      // A shortcut without a name keeps an empty LinkName. A given name is tested in UTF-8 first
      // and encoded last.
      if (!s.Name.empty()) {
        if (s.Name.find_first_of("\\/") != std::string::npos) {
          Fail(s.Label + " name \"" + s.Name +
               "\" must be a file name without folders: the shortcut would leave its folder");
        }
        if (const auto problem = WindowsNameProblem(s.Name))
          Fail(s.Label + " name \"" + s.Name + "\" cannot be a file name: " + *problem);
        record.LinkName = Encode(s.Name, s.Label + " name");
      }
      if (s.Icon) {
        icons.push_back(ReadWholeFile(*s.Icon));
        CheckIconFile(icons.back(), Utf8(*s.Icon));
        record.Icon = icons.back();
      }
      records.push_back(std::move(record));
    }
    return records;
  }

  // Serves both as the automatic space requirement and as the progress total. Package advances the
  // bar by the same bytes, so it ends exactly at this sum.
  std::uint64_t PayloadBytes() const {
    std::uint64_t total = 0;
    for (const auto& file : walk_.Files)
      total += file.Size;
    return total;
  }

  common::SetupConfig Config() const {
    common::SetupConfig config;
    config.Language = d_.Language;
    const std::uint64_t required =
        d_.RequiredBytes ? static_cast<std::uint64_t>(*d_.RequiredBytes) : PayloadBytes();
    // The record's field is a signed 32-bit number: 2147483647 bytes pass and 2147483648 are
    // refused, so the cast below keeps the value.
    if (required > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      Fail("required_space \"auto\" comes to " + std::to_string(required) +
           " bytes, more than the configuration record can state (2 GiB - 1)");
    }
    config.RequiredBytes = static_cast<std::int32_t>(required);
    config.StartMenuFlag = d_.StartMenuShortcuts ? 1 : 0;
    config.DesktopFlag = d_.DesktopShortcuts ? 1 : 0;
    for (std::size_t i = 0; i < d_.Backgrounds.size(); ++i)
      config.BackgroundFlags[i] = d_.Backgrounds[i] ? 1 : 0;
    config.DefaultDir = defaultDir_;
    config.GroupName = group_;
    return config;
  }

  // Returns nothing when the description names no licence, and Checksums then leaves out its entry
  // too.
  std::optional<common::Bytes> Licence() const {
    if (!d_.Licence)
      return std::nullopt;
    const common::Bytes raw = ReadWholeFile(*d_.Licence);
    const std::string text =
        ConvertLicenceText(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()),
                           codePage_, Utf8(*d_.Licence));
    return common::PackResource(
        common::ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
        d_.Compression);
  }

  // The program comes from the build inputs, not from the description's own path, and is packed
  // without any product change being made here.
  common::Bytes Uninstaller() const {
    common::Bytes program = ReadWholeFile(inputs_.Uninstaller);
    const PeImage checked(program, Utf8(inputs_.Uninstaller));  // refuses anything but a PE
    return common::PackResource(checked.bytes(), d_.Compression);
  }

  // The checksums of the compressed resources, which the installer compares before it writes.
  static std::vector<common::ResourceChecksum> Checksums(const PayloadResources& payload,
                                                         const OutputFile& package) {
    // The uninstaller's entry is unconditional, so payload.Uninstaller must be filled before this
    // is called.
    std::vector<common::ResourceChecksum> checksums{
        common::ChecksumOf(common::kUninstallerResource, *payload.Uninstaller)};
    if (payload.Licence)
      checksums.push_back(common::ChecksumOf(common::kLicenceResource, *payload.Licence));
    // The package is in its temporary file: its CRC-32 as it is read back.
    if (package.size() > std::numeric_limits<std::uint32_t>::max())
      throw InputError("the compressed package is 4 GiB or more: no checksum can state it");
    // The CRC is carried from piece to piece, so the piece size does not affect it and the package
    // need not fit in memory. The size test above keeps the cast below exact: 4294967295 bytes is
    // the most it lets through.
    std::uint32_t crc = 0;
    package.ReadBack(0, package.size(),
                     [&crc](common::ByteView piece) { crc = common::Crc32Update(crc, piece); });
    checksums.push_back({.Resource = common::kPackageResource,
                         .StoredSize = static_cast<std::uint32_t>(package.size()),
                         .Crc32 = crc});
    return checksums;
  }

  // The extra record: the code page the names and texts are stored in, which inspect, extract
  // and verify read back, the checksums of the compressed resources, and the registration and
  // the branding when the description has them.
  common::Bytes Extra(std::vector<common::ResourceChecksum> checksums) const {
    common::ExtraRecord record;
    // The trial call passes an empty list, which leaves the field unset but still runs into the
    // encoding and length errors of all the other parts.
    if (!checksums.empty())
      record.Checksums = std::move(checksums);
    record.CodePage = common::CodePageRecord{static_cast<std::uint16_t>(codePage_.number()),
                                             static_cast<std::uint32_t>(walk_.ExcludedFiles)};
    if (d_.Registration) {
      const RegistrationDescription& r = *d_.Registration;
      record.Registration =
          common::AppRegistration{r.Id, r.Name, r.Version, r.Publisher, r.Url, r.Contact};
    }
    if (d_.Branding)
      record.Brand = Branding(*d_.Branding);
    if (!d_.Texts.empty())
      record.Texts = Texts();
    try {
      return common::WriteExtraRecord(record);
    } catch (const common::FormatError& error) {
      Fail(std::string("[registration], [branding] or [texts]: ") + error.what());
    }
  }

  // The vendor's texts in the code page the window shows them in, each within its role's bytes
  // and, for a label, within its box by the estimate of the window's font.
  common::TextOverrides Texts() const {
    const common::WindowScript script = common::WindowScript::ForCodePage(codePage_.number());
    common::TextOverrides texts;
    for (const TextDescription& t : d_.Texts) {
      const common::TextRoleFacts& facts = *common::FactsOf(t.Role);
      const std::string what =
          "[texts." + std::string(common::kLanguageKeys[static_cast<std::size_t>(t.Language)]) +
          "] " + std::string(facts.Key);
      // Each "\n" becomes two bytes, so "a\nb" grows from 3 bytes to 4, and the limit below counts
      // the grown text.
      std::string encoded;
      // The message page breaks lines at CR LF; no code page has a trail byte below 0x40.
      for (const char c : Convert(t.Text, what + ":")) {
        if (c == '\n')
          encoded += '\r';
        encoded += c;
      }
      const std::size_t most = common::MaxTextBytes(t.Role);
      if (encoded.size() > most) {
        Fail(what + ": \"" + t.Text + "\" is " + std::to_string(encoded.size()) +
             " bytes in code page " + std::to_string(codePage_.number()) + "; at most " +
             std::to_string(most) + " are stored");
      }
      // Roles without a box skip the width estimate; only the byte limit holds for them.
      if (facts.Box != nullptr) {
        if (const auto problem = common::LabelFitProblem(encoded, *facts.Box, script))
          Fail(what + ": \"" + t.Text + "\" " + *problem);
      }
      // Keyed by language and role, so a later entry for the same pair replaces an earlier one.
      texts[{static_cast<std::uint8_t>(t.Language), t.Role}] = std::move(encoded);
    }
    return texts;
  }

  // The branding's texts in the code page the window shows them in.
  common::Branding Branding(const BrandingDescription& b) const {
    // Two limits apply in turn: Encode refuses what exceeds a name field, then the branding's own
    // limit is tested. The smaller of the two decides.
    const auto encode = [this](const std::string& text, const std::string& what) {
      std::string encoded = Encode(text, what);
      if (encoded.size() > common::kMaxBrandingText) {
        Fail(what + " \"" + text + "\" is " + std::to_string(encoded.size()) +
             " bytes in code page " + std::to_string(codePage_.number()) + "; at most " +
             std::to_string(common::kMaxBrandingText) + " are stored");
      }
      return encoded;
    };
    // A key that was left out stays unset in the record, which differs from a text that is set but
    // empty.
    common::Branding branding;
    branding.LicenceTicked = b.LicenceTicked;
    if (b.MakerFolder) {
      branding.MakerFolder = encode(*b.MakerFolder, "branding.maker_folder");
      // A browse appends it to the chosen folder as one more folder.
      if (b.MakerFolder->find_first_of("\\/") != std::string::npos) {
        Fail("branding.maker_folder \"" + *b.MakerFolder +
             "\" must be one folder name: a browse appends it to the folder the user chose");
      }
      // An empty folder name is a valid choice here, but WindowsNameProblem would report it, so it
      // is not asked.
      if (!b.MakerFolder->empty()) {
        if (const auto problem = WindowsNameProblem(*b.MakerFolder))
          Fail("branding.maker_folder \"" + *b.MakerFolder +
               "\" cannot be a folder name: " + *problem);
      }
    }
    if (b.WindowTitle)
      branding.WindowTitle = encode(*b.WindowTitle, "branding.window_title");
    return branding;
  }

  common::Bytes Background(const std::filesystem::path& picture) const {
    common::Bytes jpeg = ReadWholeFile(picture);
    // The length is tested first so that the three reads stay inside the buffer. FF D8 opens a
    // JPEG, and the next FF begins the marker after it.
    if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8 || jpeg[2] != 0xFF)
      throw InputError(Utf8(picture) + ": a background picture must be a JPEG file");
    CheckBackgroundSize(ReadJpegSize(jpeg, Utf8(picture)), Utf8(picture));
    // Returned as read, without packing, so Checksums has no entry for pictures.
    return jpeg;
  }

  // The compressed package, written to `out` as the payload's files are read one by one.
  void Package(const std::string& launch, std::vector<common::ShortcutRecord> shortcuts,
               std::vector<std::string> components, OutputFile& out) {
    common::PackageOutline outline;
    outline.LaunchPath = launch;
    outline.ProductTitle = title_;
    for (const auto& file : walk_.Files)
      outline.Files.push_back({file.RelativePath, file.Size});
    outline.Shortcuts = std::move(shortcuts);
    outline.Components = std::move(components);
    // The packer is told the uncompressed length before any content arrives. It is worked out from
    // the sizes found by the walk, so readFile has to deliver exactly those sizes.
    std::uint64_t length = 0;
    try {
      length = common::PackageLength(outline);
    } catch (const std::exception& error) {
      Fail(error.what());
    }

    progress_.Start("reading " + std::to_string(walk_.Files.size()) + " files", PayloadBytes());
    common::ResourcePacker packer(length, d_.Compression, out, inputs_.Packing);
    // Called with a file's position in the outline, which is also its position in walk_.Files
    // because the loop above copied that order.
    const auto readFile = [&](std::size_t index, common::ByteSink& sink) {
      const PayloadFile& file = walk_.Files[index];
      std::uint64_t read = 0;
      ReadFileInPieces(file.Source, [&](common::ByteView piece) {
        read += piece.size();
        // Tested before the piece is passed on. For a file walked at 10 bytes, pieces of 8 and 4
        // make 12, and the second one never reaches the sink.
        if (read > file.Size)  // grown since the walk: its bytes would shift the package
          throw InputError(Utf8(file.Source) + ": the file changed while it was read");
        sink.Write(piece);
        progress_.Advance(piece.size());
      });
      // Catches the opposite case, a file that became shorter: 8 bytes read of 10 expected never
      // trips the test inside the loop.
      if (read != file.Size)
        throw InputError(Utf8(file.Source) + ": the file changed while it was read");
    };
    try {
      common::WritePackage(outline, readFile, packer);
    } catch (const common::FormatError& error) {
      Fail(error.what());
    } catch (const common::UnsafePathError& error) {
      Fail(error.what());
    }
    // Finish must come before the packed size is taken and before Build reads the package back.
    packer.Finish();
    result_.FileCount = walk_.Files.size();
    result_.ExcludedFiles = walk_.ExcludedFiles;
    result_.PayloadInputs = PayloadInputs();
    result_.PackageBytes = length;
    result_.CompressedPackageBytes = packer.packedBytes();
  }

  // The payload folder and its folders, then its files: a file added to or removed from a folder
  // changes the folder, a file changed changes itself.
  std::vector<std::filesystem::path> PayloadInputs() const {
    // A set, because files in the same folder would otherwise add it again and again.
    std::set<std::filesystem::path> folders{d_.Payload};
    for (const auto& file : walk_.Files) {
      // With payload "p", the file "p/a/b/f.txt" adds "p/a/b" and "p/a" and stops at "p". The
      // second condition ends the climb at a root, whose parent is itself, should the payload
      // folder never be met.
      for (auto folder = file.Source.parent_path();
           folder != d_.Payload && folder.has_relative_path(); folder = folder.parent_path())
        folders.insert(folder);
    }
    // No file has these folders as a parent, so the loop above cannot find them.
    for (const auto& folder : walk_.EmptyFolders)
      folders.insert(d_.Payload / PathFromUtf8(folder));
    std::vector<std::filesystem::path> inputs(folders.begin(), folders.end());
    for (const auto& file : walk_.Files)
      inputs.push_back(file.Source);
    return inputs;
  }

  // The compressed package in its temporary file, copied into the installer in pieces.
  class PackageBlob final : public ResourceBlob {
   public:
    // Keeps only a reference, so the file must outlive the blob and whatever shares it.
    explicit PackageBlob(const OutputFile& file) : file_(file) {}
    std::uint64_t size() const override { return file_.size(); }
    // Starts at offset 0 on each call and keeps no position, so the copy can be repeated.
    void CopyTo(common::ByteSink& out) const override {
      file_.ReadBack(0, file_.size(), [&](common::ByteView piece) { out.Write(piece); });
    }

   private:
    const OutputFile& file_;
  };

  const ProductDescription& d_;
  const BuildInputs& inputs_;
  const std::filesystem::path& output_;
  ProgressBar& progress_;
  CodePage codePage_;
  // The description's path in UTF-8, the prefix of Fail's messages.
  std::string file_;
  // This and the next two are in the code page, and empty until EncodeTexts has run.
  std::string title_;
  std::string defaultDir_;
  std::string group_;
  PayloadWalk walk_;
  BuiltInstaller result_;
};

}  // namespace

BuiltInstaller BuildInstaller(const ProductDescription& description, const BuildInputs& inputs,
                              const std::filesystem::path& output, ProgressBar& progress) {
  // Each call gets a builder of its own, so no state passes from one build to the next.
  return Builder(description, inputs, output, progress).Build();
}

}  // namespace setupkit
