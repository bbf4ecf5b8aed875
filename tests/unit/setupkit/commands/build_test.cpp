/*
 * Builds whole installers from a small product in a scratch folder and reads them back to check
 * what the build stored. Product writes the input files when it is constructed and keeps the
 * description as text, which a test may change before Options() writes it to disk. RunBuild then
 * turns the options into an installer, and InstallerFile, RunVerify and RunExtract look into the
 * result. Other tests spoil one input, or one resource of a finished installer, and expect an
 * error or a failed verification. Many comparisons are byte for byte, so a change to the stored
 * format or to the order of files shows up here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/format/compressed_resource.h"
#include "common/format/extra_record.h"
#include "common/format/installer_layout.h"
#include "tests/unit/setupkit/test_files.h"
#include "tools/setupkit/commands/commands.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/input/product_description.h"
#include "tools/setupkit/installer/installer_build.h"
#include "tools/setupkit/installer/installer_file.h"
#include "tools/setupkit/pe/pe_image.h"
#include "tools/setupkit/pe/pe_resource_writer.h"
#include "tools/setupkit/pe/resource_tree.h"
#include "tools/setupkit/pe/version_resource.h"

namespace setupkit {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteText;

// 242 + 11 bytes of names: with "C:\P" in front, the folder is 247 bytes and the file 259, the
// longest Windows' ANSI functions create.
const std::string kLongFolder(242, 'd');
// The sum is 4 for "C:\P", 1 for a separator and 242 for the folder, which makes 247; another
// separator and these 11 make 259. The case "path too long for Windows" adds one "x" to this name,
// reaches 260 and must be refused.
const std::string kLongName = std::string(7, 'n') + ".txt";
// 文档/说明.txt and 文档/子目录/空.txt (an empty file), nested three levels.
const std::string kDocs = "\xE6\x96\x87\xE6\xA1\xA3";
const std::string kReadme = "\xE8\xAF\xB4\xE6\x98\x8E.txt";
const std::string kSub = "\xE5\xAD\x90\xE7\x9B\xAE\xE5\xBD\x95";
const std::string kEmpty = "\xE7\xA9\xBA.txt";

// A product with everything the builder handles: nested folders, GBK names, an empty file, the
// longest paths, shortcuts of both kinds with and without icons, two components, a licence, a
// background and a product icon.
// The registration table with its required keys, for a description to add to.
const std::string kRegistration =
    "\n[registration]\nid = 'Kestro.Demo'\nversion = '2.1.0-beta'\npublisher = 'Kestro'\n";

// Files reach the disk at once, but the description stays in description_ until Options() is
// called. Appending or editing has no effect on a build until Options() is called again.
class Product {
 public:
  Product() {
    // The program in the payload is the 32-bit test stub, a real executable. It is by far the
    // largest file here, which the ordering of an LZMA package and the segmented build both depend
    // on.
    WriteBytes("payload/bin/app.exe", ReadBytes(test::kStub32));
    WriteText(root_ / "payload/bin/server.dll", "server dll");
    WriteText(root_ / "payload/bin/shell.dll", "shell dll");
    WriteText(root_ / "payload" / kDocs / kReadme, "readme\n");
    WriteText(root_ / "payload" / kDocs / kSub / kEmpty, "");
    WriteText(root_ / "payload" / kLongFolder / kLongName, "long");
    // The same icon file serves as the product's icon and as the icon of shortcuts 1 and 3, so
    // spoiling app.ico touches all three uses.
    WriteBytes("app.ico", ReadBytes(test::kStubSource / "stub.ico"));
    // The frame has the page's own size, 526 x 380. 0xC0 is the JPEG marker of a baseline frame;
    // the cases further down use 0xC2 for a progressive one.
    WriteBytes("first.jpg", test::JpegFrame(0xC0, 526, 380));
    // The licence starts with a UTF-8 byte order mark and has bare LF line ends. Both matter to
    // the first test, which expects the mark gone and CR LF in the stored text.
    WriteText(root_ / "licence.txt", "\xEF\xBB\xBFLicence\n\xE8\xAE\xB8\xE5\x8F\xAF\n");
    // The second component is written with a backslash and in other letter case than the file
    // bin/shell.dll, so it is found only if both differences are ignored. The keys before
    // [backgrounds] are top-level ones. In TOML a key belongs to the table opened last, so a new
    // top-level key has to be inserted up here with Edit.
    description_ = R"(
title = "演示 Demo"
launch = "bin/app.exe"
language = "zh-CN"
default_dir = 'C:\P'
group = "演示"
required_space = "auto"
licence = "licence.txt"
payload = "payload"
icon = "app.ico"
components = ["bin/server.dll", "BIN\\Shell.dll"]

[backgrounds]
first = "first.jpg"

[[shortcuts]]
target = "bin/app.exe"
icon = "app.ico"

[[shortcuts]]
name = "说明"
target = "文档/说明.txt"

[[shortcuts]]
name = "Home"
url = "https://example.invalid/"
icon = "app.ico"

[[shortcuts]]
name = "Help"
url = "https://example.invalid/help"
)";
  }

  const fs::path& root() const { return root_.path(); }
  fs::path description() const { return root_ / "product.toml"; }
  // The name is relative to the scratch folder and may hold folders, as in "payload/bin/app.exe".
  void WriteBytes(const std::string& name, const common::Bytes& bytes) {
    test::WriteBytes(root_ / name, bytes);
  }
  // The text lands after the last [[shortcuts]] table. It has to open a table of its own, or its
  // keys would become part of the shortcut "Help".
  void Append(const std::string& text) { description_ += text; }
  // Replaces the first occurrence of `from` in the description.
  void Edit(const std::string& from, const std::string& to) {
    // Only the first match counts: 'target = "bin/app.exe"' therefore changes shortcut 1. Text
    // that has already been replaced can't be found again under its old spelling.
    const std::size_t at = description_.find(from);
    // A text that isn't found is a failure of the test itself. ASSERT_NE leaves only this
    // function, so the calling test runs on with the description unchanged and the failure
    // recorded.
    ASSERT_NE(at, std::string::npos) << from;
    description_.replace(at, from.size(), to);
  }

  // Each call writes the current description over product.toml. Options taken earlier name the
  // same path, so they too build from the newest description.
  BuildOptions Options() const {
    WriteText(description(), description_);
    // The 32-bit stub becomes the installer and the 64-bit one the uninstaller it carries, so the
    // two can't be mixed up unnoticed. The folder "bin" is where setupkit itself is taken to be:
    // the defaults are looked for in share/setupkit next to it. Product doesn't create that
    // folder.
    return {description(), root_ / "setup.exe", test::kStub32, test::kStub64, root_ / "bin", {}};
  }

 private:
  test::ScratchFolder root_;
  std::string description_;
};

// Follows every part of the description into the installer: the configuration record, the package
// with its files and shortcuts, the licence, the uninstaller, the background and the stub's own
// artwork.
TEST(Build, WhatGoesInComesBackOutOfTheBuiltInstaller) {
  Product product;
  const BuildOptions options = product.Options();
  ASSERT_EQ(RunBuild(options), kExitSuccess);
  ASSERT_EQ(RunVerify(options.Output, 936), kExitSuccess);

  const InstallerFile installer(options.Output);
  const common::SetupConfig config = installer.Config();
  // The description's language "zh-CN" is stored as the number 1.
  EXPECT_EQ(config.Language, 1);
  // With required_space = "auto" the stored space is the sum of the payload's file sizes: the
  // program, then 10 for "server dll", 9 for "shell dll", 7 for "readme" with its line end, 0 for
  // the empty file and 4 for "long".
  const std::size_t payloadBytes = ReadBytes(test::kStub32).size() + 10 + 9 + 7 + 0 + 4;
  EXPECT_EQ(config.RequiredBytes, static_cast<std::int32_t>(payloadBytes));
  EXPECT_EQ(config.StartMenuFlag, 1);
  EXPECT_EQ(config.DesktopFlag, 1);
  // Each of the five backgrounds has a flag, and the description names the first one only.
  EXPECT_EQ(config.BackgroundFlags, (std::array<std::int32_t, 5>{1, 0, 0, 0, 0}));
  EXPECT_EQ(config.DefaultDir, "C:\\P");
  EXPECT_EQ(config.GroupName, "\xD1\xDD\xCA\xBE");  // 演示 in GBK

  // The file data as the package hands it out, file by file.
  class Collect final : public common::PackageFileSink {
   public:
    // An entry is added at the start of a file and not with its first bytes. The empty file may
    // bring no bytes at all, yet it still needs its place, or data[5] would no longer belong to
    // Files[5].
    void Begin(std::size_t, const common::PackageFileEntry&) override { data.emplace_back(); }
    void Write(common::ByteView piece) override {
      // A file may arrive in several pieces, so each one is added to the end of the current file's
      // data.
      data.back().insert(data.back().end(), piece.begin(), piece.end());
    }
    void End() override {}
    std::vector<common::Bytes> data;
  } files;
  // The contents go to the sink while the package is read; Walked holds the rest, such as the
  // paths, sizes and shortcuts. Paths are in the bytes of the code page, here GBK.
  const common::StreamedPackage streamed = installer.ReadPackage(CodePage(936), files);
  const common::Package& package = streamed.Walked;
  // Paths in the package start with a backslash and use backslashes throughout, whatever the
  // description wrote.
  EXPECT_EQ(package.LaunchPath, "\\bin\\app.exe");
  EXPECT_EQ(package.ProductTitle, "\xD1\xDD\xCA\xBE Demo");
  const std::string docs = "\\\xCE\xC4\xB5\xB5";  // 文档
  // The order agrees with the UTF-8 names and not with the GBK ones. In UTF-8 子 starts with E5 and
  // 说 with E8, so the subfolder's file comes first; in GBK they start with D7 and CB, which would
  // turn the two round.
  const std::vector<std::string> paths = {"\\bin\\app.exe",
                                          "\\bin\\server.dll",
                                          "\\bin\\shell.dll",
                                          "\\" + kLongFolder + "\\" + kLongName,
                                          docs + "\\\xD7\xD3\xC4\xBF\xC2\xBC\\\xBF\xD5.txt",
                                          docs + "\\\xCB\xB5\xC3\xF7.txt"};
  // The count is asserted before the loop, because the loop indexes package.Files by the length of
  // the expected list.
  ASSERT_EQ(package.Files.size(), paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i)
    EXPECT_EQ(package.Files[i].RelativePath, paths[i]);
  ASSERT_EQ(files.data.size(), paths.size());
  EXPECT_EQ(files.data[0], ReadBytes(test::kStub32));
  EXPECT_EQ(test::AsString(files.data[3]), "long");
  EXPECT_EQ(package.Files[4].Size, 0);
  EXPECT_TRUE(files.data[4].empty());
  EXPECT_EQ(test::AsString(files.data[5]), "readme\n");

  const common::Bytes ico = ReadBytes(product.root() / "app.ico");
  // The four entries keep the description's order, so a shortcut can be compared by its index
  // below.
  ASSERT_EQ(package.Shortcuts.size(), 4u);
  // The first shortcut has no name key and is stored with an empty link name. A web address is
  // stored as given, while a file target gets the package's backslash form. Shortcuts 2 and 4 have
  // no icon, and their icon bytes must be empty.
  const struct {
    std::int32_t Kind;
    std::string Target;
    std::string Name;
    bool Icon;
  } shortcuts[] = {{common::kShellLink, "\\bin\\app.exe", "", true},
                   {common::kShellLink, docs + "\\\xCB\xB5\xC3\xF7.txt", "\xCB\xB5\xC3\xF7", false},
                   {common::kInternetShortcut, "https://example.invalid/", "Home", true},
                   {common::kInternetShortcut, "https://example.invalid/help", "Help", false}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(package.Shortcuts[i].Kind, shortcuts[i].Kind);
    EXPECT_EQ(package.Shortcuts[i].Target, shortcuts[i].Target);
    EXPECT_EQ(package.Shortcuts[i].LinkName, shortcuts[i].Name);
    EXPECT_TRUE(
        std::ranges::equal(package.Shortcuts[i].Icon, shortcuts[i].Icon ? ico : common::Bytes{}));
  }
  // Components are stored with the payload's own spelling.
  EXPECT_EQ(package.Components,
            (std::vector<std::string>{"\\bin\\server.dll", "\\bin\\shell.dll"}));
  // Nothing may follow the last part of the package; the Verify test shows that a single extra
  // byte is enough to fail.
  EXPECT_EQ(package.TrailingBytes, 0u);

  // The byte order mark is gone, each LF has become CR LF, and the second line is in GBK: two
  // characters in four bytes where the source had six.
  EXPECT_EQ(test::AsString(installer.Unpack(common::kLicenceResource)),
            "Licence\r\n\xD0\xED\xBF\xC9\r\n");
  // No registration and no window title are given here, so the uninstaller is carried exactly as
  // it was passed in.
  EXPECT_EQ(installer.Unpack(common::kUninstallerResource), ReadBytes(test::kStub64));
  // Asserted first, since the next check dereferences the optional picture.
  ASSERT_TRUE(installer.payload().Backgrounds[0]);
  EXPECT_TRUE(std::ranges::equal(*installer.payload().Backgrounds[0],
                                 ReadBytes(product.root() / "first.jpg")));

  // The stub's own artwork stays; its icon group now lists the product icon's images.
  const Resource* artwork = FindResource(installer.resources(), kRcDataType, 200);
  ASSERT_NE(artwork, nullptr);
  EXPECT_EQ(artwork->Data, ReadBytes(test::kStubSource / "artwork.jpg"));
}

// With LZMA the files are stored in another order than in the first test, though the payload is
// the same. Whole folders move, and the files within each keep their order.
TEST(Build, AnLzmaPackagePutsTheFoldersOfSmallFilesFirst) {
  Product product;
  // The new key is put in front of the payload key, which keeps it among the top-level keys.
  product.Edit("payload = ", "compression = \"lzma\"\npayload = ");
  const BuildOptions options = product.Options();
  ASSERT_EQ(RunBuild(options), kExitSuccess);
  ASSERT_EQ(RunVerify(options.Output, 936), kExitSuccess);
  // Only the list of files is checked, so the contents are dropped. The overrides are private,
  // which is enough, because the reader calls them through the base class.
  class Ignore final : public common::PackageFileSink {
    void Begin(std::size_t, const common::PackageFileEntry&) override {}
    void Write(common::ByteView) override {}
    void End() override {}
  } files;
  const common::Package package =
      InstallerFile(options.Output).ReadPackage(CodePage(936), files).Walked;
  // 文档 holds 7 bytes in 2 files, the long folder 4 in 1, bin a program and two short texts.
  const std::string docs = "\\\xCE\xC4\xB5\xB5";
  std::vector<std::string> paths;
  for (const auto& file : package.Files)
    paths.push_back(file.RelativePath);
  // The expected order agrees with the average size of a file. 文档 has 7 bytes in 2 files, or 3.5
  // each, and comes before the long folder with 4 in 1 file; by total size, 4 would come before 7.
  // The subfolder's file counts towards 文档.
  EXPECT_EQ(paths, (std::vector<std::string>{
                       docs + "\\\xD7\xD3\xC4\xBF\xC2\xBC\\\xBF\xD5.txt",
                       docs + "\\\xCB\xB5\xC3\xF7.txt", "\\" + kLongFolder + "\\" + kLongName,
                       "\\bin\\app.exe", "\\bin\\server.dll", "\\bin\\shell.dll"}));
}

// The lists of names are compared as a whole, so a file too many in the output fails the test just
// as a missing one does.
TEST(Build, ExtractWritesBackExactlyThePayloadAndTheIconFiles) {
  Product product;
  const BuildOptions options = product.Options();
  ASSERT_EQ(RunBuild(options), kExitSuccess);
  const fs::path out = product.root() / "extracted";
  ASSERT_EQ(RunExtract(options.Output, out, 936), kExitSuccess);

  std::vector<std::string> extracted;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    // Folders are left out of both lists. They show up through the relative paths of the files in
    // them.
    if (entry.is_regular_file())
      extracted.push_back(fs::relative(entry.path(), out).string());
  }
  // Icons are written under the number of their shortcut, counted from 1. Shortcuts 1 and 3 have
  // one, so there is no 2.ico or 4.ico.
  std::vector<std::string> expected = {"1.ico", "3.ico"};
  for (const auto& entry : fs::recursive_directory_iterator(product.root() / "payload")) {
    if (!entry.is_regular_file())
      continue;
    const std::string relative = fs::relative(entry.path(), product.root() / "payload").string();
    expected.push_back(relative);
    EXPECT_EQ(ReadBytes(out / relative), ReadBytes(entry.path())) << relative;
  }
  // A directory iterator promises no order, so both lists are sorted before they are compared.
  std::sort(extracted.begin(), extracted.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(extracted, expected);
  EXPECT_EQ(ReadBytes(out / "3.ico"), ReadBytes(product.root() / "app.ico"));
}

// With --depfile the build names everything it read: the description, the files it names, the
// stub and the uninstaller as given, the payload folder with its folders, and every payload file.
TEST(Build, TheDepfileNamesEveryInput) {
  Product product;
  BuildOptions options = product.Options();
  options.Depfile = product.root() / "setup.exe.d";
  ASSERT_EQ(RunBuild(options), kExitSuccess);
  const std::string text = test::AsString(ReadBytes(*options.Depfile));
  // Finds a path as a whole entry: two blanks before it, and after it either the line end of the
  // last entry or " \" and the line end of one that goes on. Without these bounds the folder
  // "payload" would be found inside "payload/bin" and the check would prove nothing. Paths are
  // compared in UTF-8 with forward slashes.
  const auto named = [&](const fs::path& path) {
    const std::u8string generic = path.generic_u8string();
    return text.find("  " + std::string(generic.begin(), generic.end()) + "\n") !=
               std::string::npos ||
           text.find("  " + std::string(generic.begin(), generic.end()) + " \\\n") !=
               std::string::npos;
  };
  const std::u8string target = options.Output.generic_u8string();
  // rfind with position 0 can match only at the very start, so the rule must begin with the
  // output's path and a colon.
  EXPECT_EQ(text.rfind(std::string(target.begin(), target.end()) + ":", 0), 0u) << text;
  const fs::path& root = product.root();
  // The folders are in the list next to the files because a file added later isn't named in the
  // old depfile; only the changed time of its folder can tell a build tool about it.
  for (const fs::path& input :
       {product.description(), root / "licence.txt", root / "app.ico", root / "first.jpg",
        test::kStub32, test::kStub64, root / "payload", root / "payload/bin",
        root / "payload" / kDocs / kSub, root / "payload/bin/app.exe",
        root / "payload" / kDocs / kSub / kEmpty, root / "payload" / kLongFolder / kLongName}) {
    EXPECT_TRUE(named(input)) << input << " in\n" << text;
  }
}

// Neither file times, nor the order in which files were created, nor the name of the output may
// reach the installer's bytes.
TEST(Build, SameInputsGiveTheSameBytes) {
  Product product;
  BuildOptions options = product.Options();
  ASSERT_EQ(RunBuild(options), kExitSuccess);
  const common::Bytes first = ReadBytes(options.Output);
  // A second copy of the payload, written in another order at another time.
  fs::copy(product.root() / "payload", product.root() / "copy", fs::copy_options::recursive);
  // The copy takes over the path "payload", so the description stays as it is and only the files
  // underneath are different ones.
  fs::rename(product.root() / "payload", product.root() / "old");
  fs::rename(product.root() / "copy", product.root() / "payload");
  options.Output = product.root() / "again.exe";
  ASSERT_EQ(RunBuild(options), kExitSuccess);
  EXPECT_EQ(ReadBytes(options.Output), first);
}

// The resources of a built installer by id, as stored.
std::map<std::uint16_t, common::Bytes> StoredRcData(const fs::path& file) {
  std::map<std::uint16_t, common::Bytes> out;
  const InstallerFile installer(file);
  for (const Resource& r : installer.resources()) {
    // Only RCDATA resources with a numeric name are kept. The map is keyed by the id alone, so of
    // two languages under one id the later would replace the earlier.
    if (r.Type == ResourceName::FromId(kRcDataType) && r.Name.IsId) {
      // The bytes come from the Blob where the resource has one and from Data otherwise. They are
      // copied into the map, because the view may point into the installer object, which ends with
      // this function.
      const common::ByteView data = r.Blob ? *r.Blob->InPlace() : common::ByteView(r.Data);
      out[r.Name.Id].assign(data.begin(), data.end());
    }
  }
  return out;
}

// Builds one level below RunBuild, so that a test can choose the packing limits and gets back the
// sizes the build reports. The options must name both the stub and the uninstaller: they are
// dereferenced here, and no defaults are looked up.
BuiltInstaller BuildWith(const BuildOptions& options, common::PackLimits packing) {
  ProgressBar silent(false);
  return BuildInstaller(ReadProductDescription(options.Description),
                        {*options.Stub, *options.Uninstaller, packing}, options.Output, silent);
}

// A package within the whole-compression limit is stored exactly as one libdeflate compression
// of the whole package; above it (here with a limit of nothing and segments of 4 KiB, which the
// stub, the payload's largest file, spans many of) the package is one zlib stream of joined
// segments that verify and extract read back to the same files, and every other resource keeps
// its bytes.
TEST(Build, APackageAboveTheWholeLimitIsStoredAsOneStreamOfSegments) {
  Product product;
  const BuildOptions options = product.Options();
  // Default limits are used here, under which this small product counts as within the
  // whole-compression limit.
  const BuiltInstaller whole = BuildWith(options, {});
  std::map<std::uint16_t, common::Bytes> stored = StoredRcData(options.Output);
  const common::Bytes package = common::UnpackResourceExactly(stored.at(20003));
  EXPECT_EQ(package.size(), whole.PackageBytes);
  // Packing the unpacked bytes again must give the stored bytes, which shows that they are a
  // single compression at the default level.
  EXPECT_EQ(stored.at(20003), common::PackResource(package, common::kDefaultCompressionLevel));

  BuildOptions segmented = options;
  segmented.Output = product.root() / "segmented.exe";
  // With a whole limit of 0, a package that holds any bytes at all takes the segmented path. Three
  // threads are used, and the result must still be one stream in the right order.
  const BuiltInstaller joined =
      BuildWith(segmented, {.WholeLimit = 0, .SegmentLength = 4096, .Threads = 3});
  std::map<std::uint16_t, common::Bytes> streamed = StoredRcData(segmented.Output);
  // The stored bytes must differ, or the second build wouldn't have used segments at all; the next
  // checks then show that the content is the same.
  EXPECT_NE(streamed.at(20003), stored.at(20003));
  EXPECT_EQ(streamed.at(20003).size(), joined.CompressedPackageBytes);
  EXPECT_EQ(common::UnpackResourceExactly(streamed.at(20003)), package);
  // The extra record states the checksum of each build's own package, read back from its file.
  for (const auto* resources : {&stored, &streamed}) {
    const auto checksums = common::ReadExtraRecord(resources->at(20005)).Checksums;
    ASSERT_TRUE(checksums);
    // The checksums are listed in the order uninstaller, licence, package, so the last one is the
    // package's.
    EXPECT_EQ(checksums->back(), common::ChecksumOf(20003, resources->at(20003)));
  }
  // These two are expected to differ between the builds: the package because it is compressed in
  // another way, and the extra record because it holds the package's checksum.
  for (const std::uint16_t id : {common::kPackageResource, common::kExtraResource}) {
    streamed.erase(id);
    stored.erase(id);
  }
  EXPECT_EQ(streamed, stored);
  EXPECT_EQ(joined.InstallerBytes, fs::file_size(segmented.Output));

  ::testing::internal::CaptureStdout();
  // What verify prints is captured and thrown away. The check is an EXPECT because an ASSERT would
  // leave the test on failure before the capture is ended.
  EXPECT_EQ(RunVerify(segmented.Output, 936), kExitSuccess);
  ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(RunExtract(segmented.Output, product.root() / "out", 936), kExitSuccess);
  // Compares the payload's files with the extracted ones through their relative paths.
  for (const auto& entry : fs::recursive_directory_iterator(product.root() / "payload")) {
    if (!entry.is_regular_file())
      continue;
    const fs::path relative = fs::relative(entry.path(), product.root() / "payload");
    EXPECT_EQ(ReadBytes(product.root() / "out" / relative), ReadBytes(entry.path())) << relative;
  }
}

// Each case starts from the sound product, spoils one thing and names two parts of the message it
// expects. A new rule for the input needs a row here, with a value just past its limit where it
// has one.
TEST(Build, EveryBadInputIsAnErrorNamingTheFileAndLeavesNoOutput) {
  struct Case {
    const char* Label;
    // A plain function pointer, so a case's lambda can't capture anything and has to work on the
    // Product it is given alone.
    void (*Spoil)(Product& product);
    const char* Culprit;  // part of the message: the file at fault
    // Also searched for as a part of the message, so a case may give just the piece that tells its
    // error from others.
    const char* Reason;
  };
  const Case cases[] = {
      {"name outside the code page",
       [](Product& p) { WriteText(p.root() / "payload/\xED\x95\x9C.txt", "x"); },
       "payload/\xED\x95\x9C.txt",
       "the name holds U+D55C '\xED\x95\x9C', which code page 936 cannot represent (character 1)"},
      {"name that is no UTF-8",
       [](Product& p) { WriteText(p.root() / "payload/bin/a\xFF.txt", "x"); },
       "payload/bin/a\xFF.txt", "holds bytes that are no UTF-8 (0xFF) (character 2)"},
      {"licence with a character outside the code page",
       [](Product& p) {
         WriteText(p.root() / "licence.txt", "\xEF\xBB\xBFLicence\n\xE8\xAE\xB8 \xC2\xA9 K\n");
       },
       "licence.txt:2: byte offset 15",
       "the licence text holds U+00A9 '\xC2\xA9', which code page 936 cannot represent"},
      {"background of another shape",
       [](Product& p) {
         test::WriteBytes(p.root() / "first.jpg", test::JpegFrame(0xC0, 800, 600));
       },
       "first.jpg",
       "800 x 600 pixels; a background must have the page's size or a whole multiple of it: "
       "526 x 380, 1052 x 760, 1578 x 1140 or 2104 x 1520"},
      {"background of the page's shape but not a whole multiple",
       [](Product& p) {
         // 789 x 570 is one and a half times 526 x 380. The proportions are right, so only the
         // rule of whole multiples can refuse it.
         test::WriteBytes(p.root() / "first.jpg", test::JpegFrame(0xC2, 789, 570));
       },
       "first.jpg", "789 x 570 pixels; a background must have"},
      {"exclude pattern leaving the payload folder",
       [](Product& p) {
         // The pattern at fault is the second in the array, and the message counts from 1.
         p.Edit("payload = \"payload\"", "payload = 'payload'\nexclude = ['a', '../b']");
       },
       "product.toml", "exclude[2]: \"../b\" holds a part \"..\""},
      {"exclude that is no array of strings",
       [](Product& p) {
         p.Edit("payload = \"payload\"", "payload = 'payload'\nexclude = '*.pdb'");
       },
       "product.toml", "exclude: must be an array of strings"},
      {"path too long for its field",
       [](Product& p) {
         // Code page 1252 has no Chinese characters, so the title, group, shortcut and folder that
         // use them are replaced or removed first. The licence keeps its two, so the path has to
         // be reported before the licence text is.
         p.Edit("default_dir = 'C:\\P'", "default_dir = 'C:\\P'\ncode_page = 1252");
         p.Edit("group = \"演示\"", "group = 'G'");
         p.Edit("title = \"演示 Demo\"", "title = 'Demo'");
         p.Edit("name = \"说明\"\ntarget = \"文档/说明.txt\"", "target = 'bin/app.exe'");
         fs::remove_all(p.root() / "payload" / kDocs);
         // The stored path has 1 + 200 + 1 + 60 = 262 characters against the 260 of the field. It
         // is split over a folder and a file because common file systems take no single name above
         // 255 bytes.
         WriteText(p.root() / "payload" / std::string(200, 'a') / std::string(60, 'b'), "x");
       },
       "bbbb", "the package field holds 260"},
      {"path too long for Windows",
       [](Product& p) { WriteText(p.root() / "payload" / kLongFolder / (kLongName + "x"), "x"); },
       "nnnn.txtx", "longer than the 259"},
      {"launch path leaving the destination",
       [](Product& p) { p.Edit("launch = \"bin/app.exe\"", "launch = '../../Windows/x.exe'"); },
       "product.toml", "would leave the destination"},
      {"launch path naming no file",
       [](Product& p) { p.Edit("launch = \"bin/app.exe\"", "launch = 'bin/missing.exe'"); },
       "product.toml", "launch \"bin/missing.exe\" names no file"},
      {"shortcut target naming no file",
       [](Product& p) { p.Edit("target = \"bin/app.exe\"", "target = 'bin/gone.exe'"); },
       "product.toml", "shortcut 1 target \"bin/gone.exe\" names no file"},
      {"component naming no file",
       [](Product& p) { p.Edit("\"bin/server.dll\"", "'bin/client.dll'"); }, "product.toml",
       "components[1] \"bin/client.dll\" names no file"},
      {"background wider than the window at 4 times its size",
       [](Product& p) {
         // One pixel more than 4 x 526 = 2104, while the height is exactly 4 x 380 = 1520.
         test::WriteBytes(p.root() / "first.jpg", test::JpegFrame(0xC0, 2105, 1520));
       },
       "first.jpg", "2105 x 1520 pixels, larger than the 2104 x 1520"},
      {"progressive background taller than the window at 4 times its size",
       [](Product& p) {
         // Only the height is past its limit, by one pixel. The size limit has to be reported
         // before the rule of whole multiples, which 800 x 1521 breaks as well.
         test::WriteBytes(p.root() / "first.jpg", test::JpegFrame(0xC2, 800, 1521));
       },
       "first.jpg", "800 x 1521 pixels, larger than the 2104 x 1520"},
      {"background whose segment runs past its end",
       [](Product& p) {
         common::Bytes jpeg = test::JpegFrame(0xC0, 526, 380);
         // After the two bytes of the start marker, the segment at offset 2 states a length that
         // runs past the 8 bytes left. The message gives the offset at which that segment starts.
         jpeg.resize(8);
         test::WriteBytes(p.root() / "first.jpg", jpeg);
       },
       "first.jpg", "offset 2"},
      {"background that is no JPEG",
       [](Product& p) { WriteText(p.root() / "first.jpg", "\x89PNG\r\n\x1a\n"); }, "first.jpg",
       "must be a JPEG"},
      {"empty payload folder",
       [](Product& p) {
         // A folder without files doesn't make a payload, so the case leaves one empty folder
         // behind and not a missing path.
         fs::remove_all(p.root() / "payload");
         fs::create_directories(p.root() / "payload/empty");
       },
       "payload", "holds no file"},
      {"symbolic link in the payload",
       [](Product& p) { fs::create_symlink("/etc/hostname", p.root() / "payload/bin/hostname"); },
       "payload/bin/hostname", "symbolic link"},
      {"title outside the code page",
       [](Product& p) { p.Edit("title = \"演示 Demo\"", "title = 'A \xED\x95\x9C'"); },
       "product.toml",
       "title \"A \xED\x95\x9C\" holds U+D55C '\xED\x95\x9C', which code page 936 cannot "
       "represent (character 3)"},
      {"default directory not on a drive",
       [](Product& p) { p.Edit("default_dir = 'C:\\P'", "default_dir = 'P'"); }, "product.toml",
       "default_dir"},
      {"group of two folders", [](Product& p) { p.Edit("group = \"演示\"", "group = 'A\\B'"); },
       "product.toml", "group \"A\\B\" must be one folder name"},
      {"group of two folders, with a slash",
       [](Product& p) { p.Edit("group = \"演示\"", "group = 'A/B'"); }, "product.toml",
       "group \"A/B\" must be one folder name"},
      {"shortcut name leaving its folder",
       [](Product& p) { p.Edit("name = \"说明\"", "name = '..\\..\\Escaped'"); }, "product.toml",
       "shortcut 2 name \"..\\..\\Escaped\" must be a file name"},
      {"shortcut name with a slash", [](Product& p) { p.Edit("name = \"Home\"", "name = 'a/b'"); },
       "product.toml", "shortcut 3 name \"a/b\" must be a file name"},
      {"broken shortcut icon", [](Product& p) { WriteText(p.root() / "app.ico", "GIF89a"); },
       "app.ico", "not a usable icon"},
      {"registration that is no table",
       [](Product& p) { p.Edit("title =", "registration = 1\ntitle ="); }, "product.toml",
       "registration: must be a table"},
      {"unknown registration key", [](Product& p) { p.Append(kRegistration + "nmae = 'Demo'\n"); },
       "product.toml", "registration.nmae: unknown key"},
      {"registration without id",
       [](Product& p) { p.Append("[registration]\nversion = '1'\npublisher = 'K'\n"); },
       "product.toml", "registration.id: is required"},
      {"registration without publisher",
       [](Product& p) { p.Append("[registration]\nid = 'K.D'\nversion = '1'\n"); }, "product.toml",
       "registration.publisher: is required"},
      {"registration version of the wrong type",
       [](Product& p) { p.Append("[registration]\nid = 'K.D'\nversion = 2\npublisher = 'K'\n"); },
       "product.toml", "registration.version: must be a string"},
      {"empty registration version",
       [](Product& p) { p.Append("[registration]\nid = 'K.D'\nversion = ''\npublisher = 'K'\n"); },
       "product.toml", "registration.version: is empty"},
      {"empty registration url", [](Product& p) { p.Append(kRegistration + "url = ''\n"); },
       "product.toml", "registration.url: is empty; leave the key out for none"},
      {"registry key name with a blank",
       [](Product& p) {
         p.Append("[registration]\nid = 'Kestro Demo'\nversion = '1'\npublisher = 'K'\n");
       },
       "product.toml", "registration.id: \"Kestro Demo\" may only hold ASCII letters"},
      {"registry key name with a backslash",
       [](Product& p) {
         p.Append("[registration]\nid = 'Kestro\\Demo'\nversion = '1'\npublisher = 'K'\n");
       },
       "product.toml", "registration.id: \"Kestro\\Demo\" may only hold"},
      {"registry key name of dots alone",
       [](Product& p) { p.Append("[registration]\nid = '..'\nversion = '1'\npublisher = 'K'\n"); },
       "product.toml", "registration.id: \"..\" may only hold"},
      {"registry key name too long",
       [](Product& p) {
         // 256 characters, one above the limit for a key name.
         p.Append("[registration]\nid = '" + std::string(256, 'k') +
                  "'\nversion = '1'\npublisher = 'K'\n");
       },
       "product.toml", "registration.id: is 256 characters long; at most 255"},
      {"registration name too long",
       [](Product& p) { p.Append(kRegistration + "name = '" + std::string(257, 'n') + "'\n"); },
       "product.toml", "registration.name: is 257 characters long; at most 256"},
      {"title too long for the registration's name",
       [](Product& p) {
         // The registration has no name of its own and takes the title, so the limit of 256 for
         // names falls on the title, and the message says where the name came from.
         p.Edit("title = \"演示 Demo\"", "title = '" + std::string(257, 't') + "'");
         p.Append(kRegistration);
       },
       "product.toml", "registration.name (the title): is 257 characters long"},
      {"registration without a name or title",
       [](Product& p) {
         // The whole line is removed, not just its value: a missing title leaves the registration
         // nothing to take its name from.
         p.Edit("title = \"演示 Demo\"\n", "");
         p.Append(kRegistration);
       },
       "product.toml", "registration.name: is required when the description has no title"},
      {"registration version too long",
       [](Product& p) {
         p.Append("[registration]\nid = 'K.D'\nversion = '" + std::string(129, '1') +
                  "'\npublisher = 'K'\n");
       },
       "product.toml", "registration.version: is 129 characters long; at most 128"},
      {"registration version number above 65535",
       [](Product& p) {
         // The numbers of a version go into 16-bit fields of the Windows version record, so 70000
         // doesn't fit although the text is short enough.
         p.Append("[registration]\nid = 'K.D'\nversion = '1.70000'\npublisher = 'K'\n");
       },
       "product.toml", "registration.version: \"1.70000\" has a number above 65535"},
      {"registration url too long",
       [](Product& p) {
         p.Append(kRegistration + "url = 'https://" + std::string(1020, 'u') + "'\n");
       },
       "product.toml", "registration.url: is 1028 bytes of UTF-8 long; at most 1024"},
      {"control character in the publisher",
       [](Product& p) {
         // C++ turns the two backslashes into one, and TOML then reads \t as a tab. The
         // description itself holds no control character, only the parsed value does.
         p.Append("[registration]\nid = 'K.D'\nversion = '1'\npublisher = \"K\\tS\"\n");
       },
       "product.toml", "registration.publisher: holds a control character"},
      {"zero character in the copyright",
       [](Product& p) { p.Append(kRegistration + "copyright = \"(c)\\u0000\"\n"); }, "product.toml",
       "registration.copyright: holds a control character"},
      {"branding that is no table",
       [](Product& p) { p.Edit("title =", "branding = 'Lumen'\ntitle ="); }, "product.toml",
       "branding: must be a table"},
      {"unknown branding key", [](Product& p) { p.Append("[branding]\nmaker = 'Lumen'\n"); },
       "product.toml", "branding.maker: unknown key"},
      {"maker folder with a slash",
       [](Product& p) { p.Append("[branding]\nmaker_folder = 'Lumen/Ledger'\n"); }, "product.toml",
       "branding.maker_folder \"Lumen/Ledger\" must be one folder name"},
      {"maker folder that names a device",
       [](Product& p) { p.Append("[branding]\nmaker_folder = 'CON'\n"); }, "product.toml",
       "branding.maker_folder \"CON\" cannot be a folder name"},
      {"maker folder outside the code page",
       [](Product& p) { p.Append("[branding]\nmaker_folder = '\u05D0'\n"); }, "product.toml",
       "code page 936 cannot represent"},
      {"empty window title", [](Product& p) { p.Append("[branding]\nwindow_title = ''\n"); },
       "product.toml", "branding.window_title: is empty"},
      {"window title too long",
       [](Product& p) {
         // The limit counts bytes in the code page. The title has 255 characters, but the last one
         // takes two bytes in GBK: 254 + 2 = 256.
         p.Append("[branding]\nwindow_title = '" + std::string(254, 't') + "\u5B89'\n");
       },
       "product.toml", "is 256 bytes in code page 936; at most 255 are stored"},
      {"control character in the window title",
       [](Product& p) { p.Append("[branding]\nwindow_title = \"A\\tB\"\n"); }, "product.toml",
       "branding.window_title: holds a control character"},
      {"licence box of the wrong type",
       [](Product& p) { p.Append("[branding]\nlicence_ticked = 'no'\n"); }, "product.toml",
       "branding.licence_ticked: must be true or false"},
      {"text outside the code page",
       [](Product& p) { p.Append("[texts.en]\nsuccess = 'Done \u00A9'\n"); }, "product.toml: [",
       "[texts.en] success: \"Done \xC2\xA9\" holds U+00A9 '\xC2\xA9', which code page 936 "
       "cannot represent (character 6)"},
      // Under code page 936 'W' is 9 pixels at 13: 31 of them are a pixel too many for the
      // success page's label.
      {"label text too wide",
       [](Product& p) { p.Append("[texts.zh-TW]\nsuccess = '" + std::string(31, 'W') + "'\n"); },
       "product.toml: [",
       "[texts.zh-TW] success: \"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\" is about 279 px wide; its "
       "label holds 278 px"},
      // Four characters of 15 pixels to a line of 70: three lines, two fit.
      {"word-wrapped label too tall",
       [](Product& p) {
         // Three lines of 19 pixels make 57, above the label's 52; two lines would take 38.
         p.Append("[texts.zh-CN]\ninstallation_directory = '安装目录安装目录安装目录'\n");
       },
       "product.toml: [",
       "[texts.zh-CN] installation_directory: \"安装目录安装目录安装目录\" takes 3 lines of 19 px, "
       "about 57 px; its label holds 52 px"},
      {"message of more lines than its page holds",
       [](Product& p) {
         // Eleven lines of 19 pixels make 209, one pixel more than the page holds; ten would take
         // 190. The \n reaches TOML as an escape and becomes a line end there.
         p.Append(
             "[texts.en]\ninvalid_destination = \"1\\n2\\n3\\n4\\n5\\n6\\n7\\n8\\n9\\n10\\n11\"\n");
       },
       "product.toml: [",
       "[texts.en] invalid_destination: \"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\" takes 11 lines of "
       "19 px, about 209 px; its label holds 208 px"},
      // The message page breaks lines at their ends only: a longer line would be cut off.
      {"message line wider than its page",
       [](Product& p) {
         // On this page a "W" counts as 10 pixels, not 9 as in the success label: 50 of them make
         // 500 against 497, and 49 would fit. The short first line shows that each line is
         // measured separately.
         p.Append("[texts.en]\ndestination_too_long = \"Too long:\\n" + std::string(50, 'W') +
                  "\"\n");
       },
       "product.toml: [texts.en] destination_too_long: \"Too long:\nWWWW",
       "has a line that is about 500 px wide; its label holds 497 px"},
      {"folder prompt too long",
       [](Product& p) {
         // 128 characters of two bytes each in GBK make 256 bytes, one above the limit, though the
         // number of characters is far below it.
         std::string prompt;
         for (int i = 0; i < 128; ++i)
           prompt += "安";
         p.Append("[texts.zh-CN]\nfolder_prompt = '" + prompt + "'\n");
       },
       "product.toml: [texts.zh-CN] folder_prompt: \"安安",
       "is 256 bytes in code page 936; at most 255 are stored"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    // Every case gets a fresh product, so nothing spoilt in one case is left for the next.
    Product product;
    // Spoiling has to come before Options(), which writes the changed description to disk.
    c.Spoil(product);
    const BuildOptions options = product.Options();
    try {
      RunBuild(options);
      // ADD_FAILURE records the unexpected success and lets the test go on to the checks on
      // leftover files. An exception of another type than InputError isn't caught here and fails
      // the whole test.
      ADD_FAILURE() << "built";
    } catch (const InputError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(c.Culprit), std::string::npos) << message;
      EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
    }
    EXPECT_FALSE(fs::exists(options.Output));
    // Searches for "setup.exe" anywhere in a name, so a partly written file named after the
    // output, with something added to its name, is found as well.
    for (const auto& entry : fs::directory_iterator(product.root()))
      EXPECT_EQ(entry.path().filename().string().find("setup.exe"), std::string::npos);
  }
}

// The resources of an installer as (type, name, language) with their bytes.
std::map<std::string, common::Bytes> ResourceMap(const fs::path& file) {
  // Types and names given by number appear as digits: the package is "10/20003/0", that is RCDATA,
  // id 20003, neutral language.
  std::map<std::string, common::Bytes> out;
  const InstallerFile installer(file);
  for (const Resource& r : installer.resources())
    out[r.Type.ToString() + "/" + r.Name.ToString() + "/" + std::to_string(r.Language)] = r.Data;
  return out;
}

const char kVersionKey[] = "16/1/1033";  // the test stub's version record

// The demo product, built without any of the newer keys, gives the licence, package and
// configuration record that fuzz/make_seeds.sh took from it into the seed corpora: what the
// installers of the past wrote, byte for byte.
TEST(Build, TheDemoGivesTheSeedResourcesByteForByte) {
  test::ScratchFolder out;
  const fs::path demo = test::kSourceRoot / "examples/demo/product.toml";
  // The test stub stands in for both programs. The uninstaller resource 20001 isn't compared
  // below, so the choice doesn't touch the seeds.
  const BuildOptions options{demo, out / "setup.exe", test::kStub32, test::kStub32, {}, {}};
  ASSERT_EQ(RunBuild(options), kExitSuccess);
  const std::map<std::string, common::Bytes> built = ResourceMap(options.Output);
  const fs::path corpus = test::kSourceRoot / "fuzz/corpus";
  EXPECT_EQ(built.at("10/20002/0"), ReadBytes(corpus / "compressed_resource_fuzz/licence.bin"));
  EXPECT_EQ(built.at("10/20003/0"), ReadBytes(corpus / "compressed_resource_fuzz/package.bin"));
  EXPECT_EQ(built.at("10/20004/0"), ReadBytes(corpus / "setup_config_fuzz/demo.bin"));
}

// A description without [registration] gives the stub's resources, its version record untouched,
// the payload resources 20001 to 20004 and 30000, and the extra record with the code page alone.
// With the table the same resources carry the same bytes, but for the version record and the
// extra record; taking the table out again gives the first installer byte for byte.
TEST(Build, RegistrationChangesOnlyTheExtraRecordAndTheVersionRecords) {
  // One Product goes through several builds here: without the table, with it and without it again.
  // Options() is called after each change so that the build sees the new description.
  Product product;
  BuildOptions options = product.Options();
  ASSERT_EQ(RunBuild(options), kExitSuccess);
  const common::Bytes plain = ReadBytes(options.Output);
  std::map<std::string, common::Bytes> before = ResourceMap(options.Output);
  std::map<std::string, common::Bytes> stub = ResourceMap(test::kStub32);
  EXPECT_EQ(before.at(kVersionKey), stub.at(kVersionKey));
  std::vector<std::string> expected;
  // The expected list is the stub's resources and six more, which also shows that none of the
  // stub's own resources is dropped.
  for (const auto& [key, data] : stub)
    expected.push_back(key);
  // In order: uninstaller, licence, package, configuration, extra record and the first background,
  // the only one this product has.
  for (const char* id : {"20001", "20002", "20003", "20004", "20005", "30000"})
    expected.push_back(std::string("10/") + id + "/0");
  std::vector<std::string> actual;
  for (const auto& [key, data] : before)
    actual.push_back(key);
  // The actual keys come out of a std::map and are sorted already, so only the expected ones need
  // sorting.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(actual, expected);
  // The code page, and the checksums of the compressed resources as they are stored.
  std::vector<common::ResourceChecksum> checksums;
  // The order of the ids matters, because the records are compared as whole lists.
  for (const std::uint16_t id :
       {common::kUninstallerResource, common::kLicenceResource, common::kPackageResource})
    checksums.push_back(common::ChecksumOf(id, before.at("10/" + std::to_string(id) + "/0")));
  // The second number of the code page record counts the files the exclude patterns left out; this
  // description has none.
  const common::ExtraRecord plainRecord{.CodePage = common::CodePageRecord{936, 0},
                                        .Checksums = checksums};
  // Comparing the whole record also shows that no registration and no vendor's texts are stored.
  EXPECT_EQ(InstallerFile(options.Output).Extra(), plainRecord);

  const std::string table = kRegistration +
                            "url = 'https://example.invalid/'\ncontact = 'help@example.invalid'\n"
                            "copyright = '\xC2\xA9 2026 Kestro'\n";
  product.Append(table);
  options = product.Options();
  ASSERT_EQ(RunBuild(options), kExitSuccess);
  EXPECT_EQ(RunVerify(options.Output, 936), kExitSuccess);
  std::map<std::string, common::Bytes> after = ResourceMap(options.Output);
  // Equal counts, together with at() finding each old key below, mean that both installers have
  // the same set of resources.
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [key, data] : before) {
    // The uninstaller 20001 is left out too, since the registration gives the carried program a
    // version record of its own, which is checked next.
    if (key != kVersionKey && key != "10/20005/0" && key != "10/20001/0") {
      EXPECT_EQ(after.at(key), data) << key;
    }
  }
  EXPECT_NE(after.at(kVersionKey), before.at(kVersionKey));
  // The carried uninstaller names the product too, as its uninstaller.
  const common::Bytes carried = common::UnpackResource(after.at("10/20001/0"));
  const PeImage carriedImage(carried, "unInstall.exe");
  // Stays empty if the uninstaller has no version resource, and then the comparison below fails.
  std::vector<std::pair<std::string, std::string>> carriedStrings;
  for (const Resource& resource : ReadResources(carriedImage)) {
    if (resource.Type == ResourceName::FromId(kVersionType))
      carriedStrings =
          ReadVersionResource(resource.Data, "unInstall.exe").StringTables.at(0).Strings;
  }
  EXPECT_EQ(carriedStrings, (std::vector<std::pair<std::string, std::string>>{
                                {"CompanyName", "Kestro"},
                                {"FileDescription", "\xE6\xBC\x94\xE7\xA4\xBA Demo Uninstaller"},
                                {"FileVersion", "2.1.0-beta"},
                                {"LegalCopyright", "\xC2\xA9 2026 Kestro"},
                                {"ProductName", "\xE6\xBC\x94\xE7\xA4\xBA Demo"},
                                {"ProductVersion", "2.1.0-beta"}}));
  // The description gives no name in its table, so the registration carries the title. These texts
  // stay in UTF-8, while the same title in the package is in GBK.
  const std::optional<common::ExtraRecord> extra = InstallerFile(options.Output).Extra();
  ASSERT_TRUE(extra && extra->Registration);
  EXPECT_EQ(extra->CodePage, plainRecord.CodePage);
  EXPECT_EQ(
      *extra->Registration,
      (common::AppRegistration{"Kestro.Demo", "\xE6\xBC\x94\xE7\xA4\xBA Demo", "2.1.0-beta",
                               "Kestro", "https://example.invalid/", "help@example.invalid"}));

  // The installer's version record names the product in the stub's language and code page.
  const VersionInfo version = ReadVersionResource(after.at(kVersionKey), "setup.exe");
  const VersionInfo stubVersion = ReadVersionResource(stub.at(kVersionKey), "stub32.exe");
  // The text "2.1.0-beta" gives the numbers 2, 1 and 0; the suffix is dropped and the missing
  // fourth number is 0. The string table keeps the full text.
  EXPECT_EQ(version.FileVersion, (FixedVersion{2, 1, 0, 0}));
  EXPECT_EQ(version.ProductVersion, (FixedVersion{2, 1, 0, 0}));
  EXPECT_EQ(version.FileOs, stubVersion.FileOs);
  EXPECT_EQ(version.FileType, stubVersion.FileType);
  EXPECT_EQ(version.FileFlagsMask, stubVersion.FileFlagsMask);
  ASSERT_EQ(version.StringTables.size(), 1u);
  // The key of a string table is the language and the code page in hexadecimal: 0804 is Simplified
  // Chinese, and 03a8 is 936.
  EXPECT_EQ(version.StringTables[0].Key, "080403a8");
  EXPECT_EQ(version.Translations, stubVersion.Translations);
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"CompanyName", "Kestro"},
      {"FileDescription", "\xE6\xBC\x94\xE7\xA4\xBA Demo Setup"},
      {"FileVersion", "2.1.0-beta"},
      {"LegalCopyright", "\xC2\xA9 2026 Kestro"},
      {"ProductName", "\xE6\xBC\x94\xE7\xA4\xBA Demo"},
      {"ProductVersion", "2.1.0-beta"}};
  EXPECT_EQ(version.StringTables[0].Strings, strings);

  // A built installer used as the stub of a build without the table loses its registration.
  const fs::path registered = product.root() / "registered.exe";
  // The registered installer is moved aside, which also frees the output path for the next build.
  fs::rename(options.Output, registered);
  // Takes out exactly the text that was appended, so the description is again the one of the first
  // build and the bytes can be compared.
  product.Edit(table, "");
  options = product.Options();
  ASSERT_EQ(RunBuild(options), kExitSuccess);
  EXPECT_EQ(ReadBytes(options.Output), plain);
  options.Stub = registered;
  ASSERT_EQ(RunBuild(options), kExitSuccess);
  // Only the extra record is compared here, since the stub is another file than in the first
  // build.
  EXPECT_EQ(InstallerFile(options.Output).Extra(), plainRecord);
}

// The vendor's texts go into the extra record in the code page, the message's line ends as CR LF,
// and change no other resource; the longest text that fits its label is taken.
TEST(Build, TextsGoIntoTheExtraRecordAlone) {
  Product product;
  BuildOptions options = product.Options();
  ASSERT_EQ(RunBuild(options), kExitSuccess);
  const std::map<std::string, common::Bytes> before = ResourceMap(options.Output);
  // The message's \n is an escape that TOML turns into a line end, stored as CR LF. The thirty
  // letters take 30 x 9 = 270 of the label's 278 pixels; the bad-input test shows that 31 are too
  // many.
  product.Append(
      "[texts.en]\nsuccess = 'Installation complete'\n"
      "invalid_destination = \"Not here.\\nChoose another folder.\"\n"
      "[texts.zh-CN]\nsuccess = '安装完成'\n"
      "[texts.zh-TW]\nsuccess = '" +
      std::string(30, 'W') + "'\n");
  options = product.Options();
  ASSERT_EQ(RunBuild(options), kExitSuccess);
  // No code page is passed, so verify has to read the texts with the one stored in the installer.
  EXPECT_EQ(RunVerify(options.Output, std::nullopt), kExitSuccess);
  const std::map<std::string, common::Bytes> after = ResourceMap(options.Output);
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [key, data] : before) {
    if (key != "10/20005/0") {
      EXPECT_EQ(after.at(key), data) << key;
    }
  }
  using common::TextRole;
  // The keys are pairs of language and role, with 0 for en, 1 for zh-CN and 2 for zh-TW.
  const common::TextOverrides expected{
      {{0, TextRole::InstallationSucceeded}, "Installation complete"},
      {{0, TextRole::InvalidDestination}, "Not here.\r\nChoose another folder."},
      {{1, TextRole::InstallationSucceeded}, "\xB0\xB2\xD7\xB0\xCD\xEA\xB3\xC9"},  // GBK
      {{2, TextRole::InstallationSucceeded}, std::string(30, 'W')},
  };
  const auto extra = InstallerFile(options.Output).Extra();
  ASSERT_TRUE(extra);
  EXPECT_EQ(extra->Texts, expected);
  EXPECT_EQ(extra->CodePage, (common::CodePageRecord{936, 0}));
}

// A stub without a version record gets one; a damaged one is an error naming the stub.
TEST(Build, RegistrationNeedsAReadableVersionRecordOrNone) {
  Product product;
  product.Append(kRegistration);
  const PeImage stub(ReadBytes(test::kStub32), "stub32.exe");
  ResourceList resources = ReadResources(stub);
  // Removes the version records and leaves the stub's other resources, so the new stub differs
  // from a usual one in this point only.
  std::erase_if(resources, [](const Resource& r) { return r.Type.Id == kVersionType; });
  product.WriteBytes("bare.exe", ReplaceResourceSection(stub, resources));
  BuildOptions options = product.Options();
  options.Stub = product.root() / "bare.exe";
  ASSERT_EQ(RunBuild(options), kExitSuccess);
  const InstallerFile built(options.Output);
  const Resource* added = FindResource(built.resources(), kVersionType, 1);
  ASSERT_NE(added, nullptr);
  const VersionInfo version = ReadVersionResource(added->Data, "setup.exe");
  EXPECT_EQ(version.String("ProductName"), "\xE6\xBC\x94\xE7\xA4\xBA Demo");
  // With no record to follow, the new one is neutral: language 0000 and code page 04b0, which is
  // 1200, the number of UTF-16. In the translation value the code page is the high half and the
  // language the low half.
  EXPECT_EQ(version.StringTables[0].Key, "000004b0");
  EXPECT_EQ(version.Translations, (std::vector<std::uint32_t>{0x04B00000}));

  // The resources are read afresh, because the list above has lost its version record.
  resources = ReadResources(stub);
  for (Resource& r : resources) {
    if (r.Type.Id == kVersionType)
      r.Data.resize(20);
  }
  product.WriteBytes("damaged.exe", ReplaceResourceSection(stub, resources));
  options.Stub = product.root() / "damaged.exe";
  // The first build left an installer at this path. It has to go, or the last check would find it
  // and say nothing about the failed build.
  fs::remove(options.Output);
  try {
    RunBuild(options);
    ADD_FAILURE() << "built";
  } catch (const InputError& error) {
    EXPECT_NE(std::string(error.what()).find("damaged.exe: the version record's"),
              std::string::npos)
        << error.what();
  }
  EXPECT_FALSE(fs::exists(options.Output));
}

// The branding's window title goes into the carried uninstaller's title resource, in the code
// page, for its windows when unInstall.ini names no product; its other resources stay. Without
// a window title the carried uninstaller is the program as given.
TEST(Build, TheWindowTitleBecomesTheCarriedUninstallersTitle) {
  // Unpacks the uninstaller from an installer and returns the resources of that inner program.
  const auto carriedResources = [](const fs::path& installer) {
    const InstallerFile file(installer);
    const Resource* packed =
        FindResource(file.resources(), kRcDataType, common::kUninstallerResource);
    // An EXPECT, because googletest's ASSERT macros can be used only in functions that return
    // nothing.
    EXPECT_NE(packed, nullptr);
    const common::Bytes carried = common::UnpackResource(packed->Data);
    return ReadResources(PeImage(carried, "unInstall.exe"));
  };
  Product product;
  BuildOptions options = product.Options();
  ASSERT_EQ(RunBuild(options), kExitSuccess);
  // The packed bytes are kept, so the next build can be compared without unpacking.
  const common::Bytes plain = ResourceMap(options.Output).at("10/20001/0");
  const ResourceList given = carriedResources(options.Output);
  EXPECT_EQ(FindResource(given, kRcDataType, common::kUninstallerTitleResource), nullptr);

  // A branding table without a window title must leave the uninstaller alone, down to the last
  // byte.
  product.Append("[branding]\nmaker_folder = 'Lumen'\n");
  options = product.Options();
  ASSERT_EQ(RunBuild(options), kExitSuccess);
  EXPECT_EQ(ResourceMap(options.Output).at("10/20001/0"), plain);

  // The key has no table header of its own and joins [branding], the table opened last by the text
  // appended before.
  product.Append("window_title = '演示 安装'\n");
  options = product.Options();
  ASSERT_EQ(RunBuild(options), kExitSuccess);
  const ResourceList titled = carriedResources(options.Output);
  const Resource* title = FindResource(titled, kRcDataType, common::kUninstallerTitleResource);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(std::string(title->Data.begin(), title->Data.end()),
            "\xD1\xDD\xCA\xBE \xB0\xB2\xD7\xB0");  // GBK
  // With the title taken out, the list must match the one of the uninstaller as given, in order,
  // keys and data.
  ResourceList others = titled;
  std::erase_if(others, [](const Resource& r) {
    return r.Type == ResourceName::FromId(kRcDataType) &&
           r.Name == ResourceName::FromId(common::kUninstallerTitleResource);
  });
  const auto key = [](const Resource& r) {
    return r.Type.ToString() + "/" + r.Name.ToString() + "/" + std::to_string(r.Language);
  };
  ASSERT_EQ(others.size(), given.size());
  for (std::size_t i = 0; i < given.size(); ++i) {
    EXPECT_EQ(key(others[i]), key(given[i]));
    EXPECT_EQ(others[i].Data, given[i].Data) << key(given[i]);
  }
}

// Not named, the stub and the uninstaller come from the layout beside setupkit; the description's
// uninstaller key still comes before it.
TEST(Build, StubAndUninstallerNotNamedAreTakenFromBesideSetupkit) {
  Product product;
  // Serves as the reference: the build that finds its programs by itself must give the same bytes.
  const BuildOptions named = product.Options();
  ASSERT_EQ(RunBuild(named), kExitSuccess);
  // Lies in share/setupkit of the scratch folder, beside the "bin" folder that Options() passes as
  // setupkit's own.
  product.WriteBytes("share/setupkit/setup.exe", ReadBytes(test::kStub32));
  product.WriteBytes("share/setupkit/unInstall.exe", ReadBytes(test::kStub64));

  BuildOptions found = named;
  found.Stub.reset();
  found.Uninstaller.reset();
  found.Output = product.root() / "found.exe";
  ASSERT_EQ(RunBuild(found), kExitSuccess);
  EXPECT_EQ(ReadBytes(found.Output), ReadBytes(named.Output));

  // The key names the 32-bit stub while share/setupkit holds the 64-bit one, so the carried
  // uninstaller tells which of the two was taken.
  product.Edit("payload = \"payload\"", "payload = \"payload\"\nuninstaller = \"other.exe\"");
  product.WriteBytes("other.exe", ReadBytes(test::kStub32));
  // Called for its effect of writing the description. Its options name an uninstaller, so only the
  // path is taken over, and found keeps both programs unnamed.
  const BuildOptions keyed = product.Options();
  found.Description = keyed.Description;
  ASSERT_EQ(RunBuild(found), kExitSuccess);
  EXPECT_EQ(InstallerFile(found.Output).Unpack(common::kUninstallerResource),
            ReadBytes(test::kStub32));
}

TEST(Build, AStubOrUninstallerThatIsNoProgramIsRefused) {
  Product product;
  BuildOptions options = product.Options();
  WriteText(product.root() / "notes.txt", "not a program");
  for (const bool stub : {true, false}) {
    // Works on a copy, so that only one of the two programs is wrong at a time. The conditional
    // below picks the member itself and not its value, which is why it can be assigned to.
    BuildOptions spoilt = options;
    (stub ? spoilt.Stub : spoilt.Uninstaller) = product.root() / "notes.txt";
    try {
      RunBuild(spoilt);
      ADD_FAILURE() << "built";
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find("notes.txt: not a usable Windows executable"),
                std::string::npos)
          << error.what();
    }
    EXPECT_FALSE(fs::exists(options.Output));
  }
}

}  // namespace
}  // namespace setupkit

namespace setupkit {
namespace {

// Rewrites the payload resources of a built installer through `spoil`.
template <typename Spoil>
void SpoilPayload(const fs::path& installer, Spoil spoil) {
  // The payload is taken out of the resource list, changed and put back; the other resources are
  // written as they were read. Optional parts of the payload can be reset to leave their resource
  // out altogether.
  const PeImage image(test::ReadBytes(installer), installer.string());
  ResourceList resources = ReadResources(image);
  PayloadResources payload = TakePayload(resources);
  spoil(payload);
  PutPayload(resources, std::move(payload));
  // Overwrites the installer it read, so a caller that needs the sound one again has to keep its
  // bytes.
  test::WriteBytes(installer, ReplaceResourceSection(image, resources));
}

// Gives a text the form of a stored resource. It unpacks without error, so only its content can be
// at fault.
common::Bytes Packed(const std::string& text) {
  return common::PackResource(
      common::ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The opposite of the build tests: the installer is sound when built, and one resource is then
// changed behind the builder's back. Several of these states could never come out of RunBuild.
TEST(Verify, PassesOnlySoundInstallers) {
  struct Case {
    const char* Label;
    void (*Spoil)(PayloadResources& payload);
  };
  const Case cases[] = {
      {"configuration record cut short", [](PayloadResources& p) { p.Config->pop_back(); }},
      {"configuration record missing", [](PayloadResources& p) { p.Config.reset(); }},
      {"background flag without its picture",
       [](PayloadResources& p) { p.Backgrounds[0].reset(); }},
      {"picture that is no JPEG",
       [](PayloadResources& p) {
         p.Backgrounds[0] = {'G', 'I', 'F', '8'};
       }},
      {"uninstaller that is no program",
       [](PayloadResources& p) { p.Uninstaller = Packed("text"); }},
      {"licence that does not unpack",
       [](PayloadResources& p) {
         p.Licence = {1, 0, 0, 0, 0x78};
       }},
      {"package with trailing bytes",
       [](PayloadResources& p) {
         // The package is unpacked, changed and packed again, so the compressed data is in order
         // and the fault lies in the package itself.
         common::Bytes package = common::UnpackResource(*p.Package);
         package.push_back(0);
         p.Package = common::PackResource(package);
       }},
      {"package cut short",
       [](PayloadResources& p) {
         // The last byte is missing from the package and not from its compressed form, so
         // unpacking still works.
         common::Bytes package = common::UnpackResource(*p.Package);
         package.resize(package.size() - 1);
         p.Package = common::PackResource(package);
       }},
      {"launch path naming no file",
       [](PayloadResources& p) {
         // The launch path starts at offset 12 with its backslash, so offset 13 is the "b" of
         // "bin". The length stays the same and the package still reads, but no file has the new
         // path.
         common::Bytes package = common::UnpackResource(*p.Package);
         package[12 + 1] = 'X';  // "\bin\app.exe" becomes "\Xin\app.exe"
         p.Package = common::PackResource(package);
       }},
      {"extra record that does not read",
       [](PayloadResources& p) { p.Extra = {'S', 'K', 'X', '1', 1, 0, 0, 0}; }},
      {"group of two folders",
       [](PayloadResources& p) {
         // The record is read, changed and written by the normal functions, so it is well formed.
         // RunBuild refuses such a group, which is why it has to be set here.
         common::SetupConfig config = common::ReadSetupConfig(*p.Config);
         config.GroupName = "A\\B";
         p.Config = common::WriteSetupConfig(config);
       }},
  };
  Product product;
  const BuildOptions options = product.Options();
  ASSERT_EQ(RunBuild(options), kExitSuccess);
  // Building once is enough, as every case starts from these bytes.
  const common::Bytes sound = ReadBytes(options.Output);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    // SpoilPayload wrote over the file in the case before, so the sound installer is put back
    // first.
    test::WriteBytes(options.Output, sound);
    SpoilPayload(options.Output, c.Spoil);
    // A bad installer gives verify a failing exit code, where a bad input makes RunBuild throw.
    EXPECT_EQ(RunVerify(options.Output, 936), kExitFailure);
  }
}

// The stored code page is what inspect, extract and verify read with; --code-page overrides it,
// and an installer without it (built before the record held it) is read as 936.
TEST(Build, TheInstallerStatesItsCodePageAndTheExcludedFiles) {
  test::ScratchFolder root;
  // In 936 a lead byte needs a trail byte of 0x40 or more, but here the dot, 0x2E, follows 0xE9.
  // The name can be read under 1252 only, which lets the test tell which code page was used.
  const std::string cafe = "caf\xC3\xA9.txt";  // café.txt: 0xE9 in 1252, a lead byte in 936
  WriteText(root / "payload/app.exe", "app");
  WriteText(root / "payload" / cafe, "menu");
  WriteText(root / "payload/app.pdb", "symbols");
  WriteText(root / "payload/internal/\xED\x95\x9C.txt", "no name for 1252");
  WriteText(root / "product.toml",
            "launch = 'app.exe'\ndefault_dir = 'C:\\Caf\xC3\xA9'\ncode_page = 1252\n"
            "payload = 'payload'\nexclude = ['*.pdb', 'internal/**']\n");
  const BuildOptions options{root / "product.toml", root / "setup.exe", test::kStub32,
                             test::kStub64,         root / "bin",       {}};
  ASSERT_EQ(RunBuild(options), kExitSuccess);
  const std::optional<common::ExtraRecord> extra = InstallerFile(options.Output).Extra();
  ASSERT_TRUE(extra);
  EXPECT_EQ(extra->CodePage, (common::CodePageRecord{1252, 2}));
  EXPECT_FALSE(extra->Registration);

  EXPECT_EQ(InstallerFile(options.Output).CodePageToRead(std::nullopt).Number, 1252u);
  // Neither verify nor extract is given a code page, so both depend on the stored one.
  EXPECT_EQ(RunVerify(options.Output), kExitSuccess);
  ASSERT_EQ(RunExtract(options.Output, root / "out"), kExitSuccess);
  EXPECT_EQ(ReadBytes(root / "out" / cafe), ReadBytes(root / "payload" / cafe));
  EXPECT_FALSE(fs::exists(root / "out/app.pdb"));
  // Read as GBK, "caf\xE9.txt" is no text: the override is used, not the stored code page.
  EXPECT_THROW(RunExtract(options.Output, root / "out936", 936), InputError);

  // Without the record the reader falls back to 936, as before.
  SpoilPayload(options.Output, [](PayloadResources& p) { p.Extra.reset(); });
  // Checks the source and not only the number, so that a fallback can be told from a stored code
  // page.
  EXPECT_EQ(InstallerFile(options.Output).CodePageToRead(std::nullopt).Source,
            InstallerFile::CodePageSource::Default);
  EXPECT_THROW(RunExtract(options.Output, root / "old"), InputError);
  // Naming the code page by hand reads an installer without the record, into the same folder that
  // the failed attempt was given.
  ASSERT_EQ(RunExtract(options.Output, root / "old", 1252), kExitSuccess);
  EXPECT_EQ(ReadBytes(root / "old" / cafe), ReadBytes(root / "payload" / cafe));
}

}  // namespace
}  // namespace setupkit
