/*
 * Runs whole installations into a temporary folder and compares the files on disk, the events seen
 * by the recording view and the returned outcome with what is expected. A test describes a
 * package, wraps it in a payload and passes it with a request to the fixture's Install; the
 * resource lookup test calls the run directly to put in its own lookup. Tables of cases share one
 * destination and one view, so their loops reset what the next case depends on before they run it.
 * The failure tests also fix what must remain on disk, since the uninstaller works from the
 * manifests of a stopped run.
 */
#include <algorithm>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "common/format/installer_layout.h"
#include "common/texts/install_messages.h"
#include "common/texts/localized_texts.h"
#include "common/texts/window_texts.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "tests/win/engine/engine_fixture.h"

namespace test_support {
namespace {

using common::PackageContents;
using setup::FailureKind;
using setup::InstallOutcome;

// The names are spelled as bytes, so they do not depend on the encoding of this source file. They
// mean these characters only under code page 936, which the fixture checks before each test.
const std::string kMiddle = "\xD6\xD0";              // GBK 中
// Code that looks for separators byte by byte would split a path in the middle of this character.
const std::string kTrail5C = "\x96\x5C";             // a GBK character whose second byte is "\"
const std::string kTitle = "Tool \xB9\xA4\xBE\xDF";  // GBK 工具

// Takes the fixture's default code page, 936.
class InstallationRun : public EngineTest {};

TEST_F(InstallationRun, WritesFilesDirectoriesAndManifests) {
  // The order matters, because the manifests are expected in it. The list has an empty file, names
  // with a 0x5C second byte, and two files whose folder already exists when their turn comes:
  // `\a\top.txt` after `\a\b\deep.txt`, and `\bin\second.dll` after `\bin\tool.exe`.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"\\bin\\tool.exe", "MZ tool"},
      {"\\empty.txt", ""},
      {"\\readme.txt", "read me\r\n"},
      {"\\" + kMiddle + "\\" + kTrail5C + ".txt", "gbk name"},
      {"\\" + kTrail5C + "dir\\f.txt", "in a gbk directory"},
      {"\\a\\b\\deep.txt", "two levels down"},
      {"\\a\\top.txt", "beside b"},
      {"\\bin\\second.dll", "2"},
  };
  PackageContents contents{.LaunchPath = "\\bin\\tool.exe", .ProductTitle = kTitle};
  for (const auto& [path, data] : files)
    contents.Files.push_back({path, AsBytes(data)});
  const TestPayload payload(contents);
  // The destination lies two levels below existing folders and is typed with a tail to trim.
  const std::string destination = temp / "new\\dest";
  auto request = Request(common::kSimplifiedChinese);
  request.DestinationText = destination + "\\ ";

  const setup::InstallResult result = Install(payload, request);

  ASSERT_EQ(result.Outcome, InstallOutcome::Completed) << ::testing::PrintToString(view.events);
  EXPECT_EQ(result.Failure, FailureKind::None);
  // The typed text ended in a backslash and a space; the result carries the trimmed path, on which
  // the paths in the manifests are built.
  EXPECT_EQ(result.DestDir, destination);
  EXPECT_EQ(result.LaunchPath, "\\bin\\tool.exe");
  for (const auto& [path, data] : files)
    EXPECT_EQ(ReadWholeFile(destination + path), data) << path;
  EXPECT_EQ(ReadWholeFile(destination + "\\unInstall.exe"), kUninstallerBytes);
  // The language number comes from the request, and the title keeps its GBK bytes unchanged.
  EXPECT_EQ(ReadWholeFile(destination + "\\unInstall.ini"),
            "[Language]\r\niLanguage=1\r\ntitle=" + kTitle + "\r\n");

  // The ini file leads the list, ahead of the package's files, which follow in package order. The
  // uninstaller program itself is not listed.
  std::vector<std::string> installed = {destination + "\\unInstall.ini"};
  for (const auto& file : files)
    installed.push_back(destination + file.first);
  EXPECT_EQ(ReadWholeFile(destination + "\\UninstFile.txt"), CrLfLines(installed));
  // Only directories the run created, the innermost of a new chain, each once; not the
  // destination nor its new parent.
  EXPECT_EQ(ReadWholeFile(destination + "\\UninstDir.txt"),
            CrLfLines({destination + "\\bin\\", destination + "\\" + kMiddle + "\\",
                       destination + "\\" + kTrail5C + "dir\\", destination + "\\a\\b\\"}));
  // The package has no components, yet the manifest is there, empty.
  EXPECT_EQ(ReadWholeFile(destination + "\\dll.txt"), "");

  // The 0x5C second byte split nothing: one directory and one file of those names.
  EXPECT_EQ(ListDirectory(destination), Sorted({"a", "bin", "dll.txt", "empty.txt", "readme.txt",
                                                "unInstall.exe", "unInstall.ini", "UninstDir.txt",
                                                "UninstFile.txt", kMiddle, kTrail5C + "dir"}));
  EXPECT_EQ(ListDirectory(destination + "\\" + kMiddle),
            std::vector<std::string>{kTrail5C + ".txt"});
  EXPECT_EQ(ListDirectory(temp / "new"), std::vector<std::string>{"dest"});
  // The run lets the window handle its messages once for each file, eight times here.
  EXPECT_EQ(view.messagePasses, static_cast<int>(files.size()));
  EXPECT_EQ(std::ranges::count(view.events, "success page"), 1)
      << ::testing::PrintToString(view.events);
}

TEST_F(InstallationRun, EmptyTitleWritesNoIniFile) {
  const std::string data = "x";
  const TestPayload payload(PackageContents{.Files = {{"\\f.txt", AsBytes(data)}}});
  ASSERT_EQ(Install(payload, Request(common::kEnglish)).Outcome, InstallOutcome::Completed);
  // Without a title there is nothing to put in the ini file, so the manifest below starts with the
  // package's own file.
  EXPECT_FALSE(platform::FileExists(dest + "\\unInstall.ini"));
  EXPECT_EQ(ReadWholeFile(dest + "\\UninstFile.txt"), CrLfLines({dest + "\\f.txt"}));
  // The file lies directly in the destination, which is not itself recorded as a created
  // directory.
  EXPECT_EQ(ReadWholeFile(dest + "\\UninstDir.txt"), "");
}

// A package without files: eight steps, in the run's order of pages and repaints.
TEST_F(InstallationRun, EightStepsWithoutFiles) {
  const TestPayload payload(PackageContents{.ProductTitle = "T"});
  ASSERT_EQ(Install(payload, Request(common::kEnglish)).Outcome, InstallOutcome::Completed);
  // The full bar is 387 wide, and both numbers are rounded to the nearest, halves upwards. Step 1
  // of 8 gives 48.375, so 48, and 12.5%, so 13%; step 4 gives 193.5, so 194, and 50%.
  EXPECT_EQ(view.events,
            (std::vector<std::string>{"progress 0 0%", "progress page", "repaint", "repaint",
                                      "progress 48 13%", "progress 97 25%", "progress 145 38%",
                                      "progress 194 50%", "progress 242 63%", "progress 290 75%",
                                      "progress 339 88%", "progress 387 100%", "success page"}));
}

TEST_F(InstallationRun, StepsOfThousandsOfFiles) {
  // With the eight steps that a package without files takes, this makes 1,856 steps, so many that
  // the first ones round down to nothing.
  constexpr int kFiles = 1848;
  PackageContents contents;
  for (int i = 0; i < kFiles; ++i)
    contents.Files.push_back({"\\f" + std::to_string(i) + ".txt", {}});
  const TestPayload payload(contents);
  ASSERT_EQ(Install(payload, Request(common::kEnglish)).Outcome, InstallOutcome::Completed);

  // steps[0] is the empty bar before the first step, steps[k] is step k of 1,856.
  ASSERT_EQ(view.steps.size(), 1u + (kFiles + 7) + 1u);
  // Step 9 is 900 / 1856 = 0.48%, which rounds to zero, and a zero is left out of the label after
  // the first step. Step 10 is 0.54% and shows as "1%".
  for (int k = 1; k <= 9; ++k)
    EXPECT_EQ(view.steps[static_cast<std::size_t>(k)].Label, "%") << "step " << k;
  EXPECT_EQ(view.steps[10].Label, "1%");
  // One step is 387 / 1856 = 0.21 of a unit, so the bar still has no width; three steps make 0.63,
  // which rounds to 1.
  EXPECT_EQ(view.steps[1].BarWidth, 0);
  EXPECT_EQ(view.steps[3].BarWidth, 1);
  EXPECT_EQ(view.steps.back(), (common::ProgressStep{387, "100%"}));
  EXPECT_EQ(view.messagePasses, kFiles);
  // The package has no title, so there is no unInstall.ini to count.
  EXPECT_EQ(ListDirectory(dest).size(), kFiles + 4u);  // unInstall.exe and three manifests
}

TEST_F(InstallationRun, DestinationEndingInACharacterWhoseSecondByteIsABackslash) {
  const std::string chosen = temp / "\x81\x5C";  // GBK 乗
  // The tail of backslash, slash and space must go, but the 0x5C before it belongs to the last
  // character. Trimming by bytes would take that too and leave half a character.
  ExpectInstallTrimmedTo(chosen + "\\/ ", chosen, common::kSimplifiedChinese);
}

TEST_F(InstallationRun, RejectedDestinationWritesNothing) {
  ASSERT_TRUE(CreateDirectoryA(dest.c_str(), nullptr));
  // Makes the destination a folder in use, which the run must refuse and leave as it was.
  WriteFileForTest(dest + "\\keep.txt", "mine");
  // Builds the event expected for an invalid path. Language 3 has no text of its own here and is
  // expected to show that of language 1.
  const auto invalid = [](int language) {
    return "message page: " + common::InvalidDestinationMessage(language);
  };
  // The first five are paths of a refused form: a drive's root, a folder on drive A, a network
  // share and a path with a forward slash. The others name the folder in use; the message quotes
  // the trimmed path, and language 3, having no such text, leaves the label as it was.
  const struct {
    std::string typed;
    int language;
    std::string event;
  } cases[] = {
      {"C:\\", common::kEnglish, invalid(0)},
      {"A:\\Apps", common::kTraditionalChinese, invalid(2)},
      {"\\\\server\\share\\dir", common::kSimplifiedChinese, invalid(1)},
      {"C:/Apps", common::kEnglish, invalid(0)},
      {"C:/Apps", 3, invalid(1)},
      {dest, common::kEnglish, "message page: " + *common::NotEmptyMessage(0, dest)},
      {dest + "\\ ", common::kSimplifiedChinese,
       "message page: " + *common::NotEmptyMessage(1, dest)},
      {dest, common::kTraditionalChinese, "message page: " + *common::NotEmptyMessage(2, dest)},
      {dest, 3, "message page: (label unchanged)"},
  };
  const std::string data = "x";
  const TestPayload payload(PackageContents{.Files = {{"\\f.txt", AsBytes(data)}}});
  for (const auto& c : cases) {
    // Clears just the events: the destination must keep its file from case to case, as the last
    // cases depend on it.
    view.events.clear();
    // Asks for both kinds of shortcuts and a group, although both shortcut folders must still be
    // empty at the end.
    auto request = Request(c.language, true, true, "Grp");
    request.DestinationText = c.typed;
    const setup::InstallResult result = Install(payload, request);
    EXPECT_EQ(result.Outcome, InstallOutcome::Rejected) << c.typed;
    EXPECT_EQ(result.Failure, FailureKind::RefusedDestination) << c.typed;
    // The message page is the sole event, so the refusal comes before the progress page is shown.
    EXPECT_EQ(view.events, std::vector<std::string>{c.event}) << c.typed;
  }
  EXPECT_EQ(ListDirectory(dest), std::vector<std::string>{"keep.txt"});
  EXPECT_EQ(ListDirectory(desktop), std::vector<std::string>{});
  EXPECT_EQ(ListDirectory(programs), std::vector<std::string>{});
}

// The destination and the package's deepest file or directory at the ANSI limits: a file path of
// 259 characters and a directory of 247 install, one character more is refused before anything
// is written.
TEST_F(InstallationRun, DestinationTooLongForThePackageIsRefusedWithItsOwnText) {
  const std::string tooLong = "message page: " + common::DestinationTooLongMessage(0);
  // A relative path whose directory makes dest + "\" + folder `dirLength` characters long and
  // whose file name completes it to `fileLength`.
  const auto deepFile = [this](std::size_t dirLength, std::size_t fileLength) {
    // With a destination of 60 characters and `dirLength` 200, the folder gets 139, and 60 + 1 +
    // 139 = 200. The destination must be shorter than `dirLength` - 1, or the unsigned subtraction
    // wraps round.
    const std::string folder(dirLength - dest.size() - 1, 'd');
    // For a file length of 259 over a directory of 200, the name gets 58 characters: 200 + 1 + 58
    // = 259.
    return "\\" + folder + "\\" + std::string(fileLength - dirLength - 1, 'f');
  };
  // Each pair crosses one limit alone. The first keeps the directory at 200 while the file path
  // grows past 259; the second keeps the file path well below 259 while the directory grows past
  // 247.
  const struct {
    const char* name;
    std::string relativePath;
    bool installs;
  } cases[] = {
      {"file of 259 characters", deepFile(200, 259), true},
      {"file of 260 characters", deepFile(200, 260), false},
      {"directory of 247 characters", deepFile(247, 252), true},
      {"directory of 248 characters", deepFile(248, 253), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A case that installs leaves files behind, and the next would then be refused for a folder in
    // use instead of for its length.
    RemoveTree(dest);
    view = RecordingView();
    const TestPayload payload(PackageContents{.Files = {{c.relativePath, AsBytes("x")}}});
    const setup::InstallResult result = Install(payload, Request(common::kEnglish));
    if (c.installs) {
      EXPECT_EQ(result.Outcome, InstallOutcome::Completed);
      EXPECT_EQ(result.Failure, FailureKind::None);
      EXPECT_EQ(ReadWholeFile(dest + c.relativePath), "x");
    } else {
      EXPECT_EQ(result.Outcome, InstallOutcome::Rejected);
      EXPECT_EQ(result.Failure, FailureKind::RefusedDestination);
      // The failure kind is the same for every refused destination in these tests; this field
      // tells the length apart from the other reasons.
      EXPECT_EQ(result.Refusal, setup::DestinationRefusal::TooLong);
      EXPECT_EQ(view.events, std::vector<std::string>{tooLong});
      // Even the destination folder must not have been made.
      EXPECT_FALSE(platform::DirectoryExists(dest));
    }
  }
}

// A file stands where a directory must be created: the directory error shows, the run stops
// there as failed (no error box follows the directory's), and the manifests list what was
// written before, so that the uninstaller can remove it.
TEST_F(InstallationRun, DirectoryCreationFailureStopsTheRunWithManifests) {
  const std::string a = "first", b = "a file named like the directory", c = "inner", d = "last";
  // `\blocker` is first written as a file, then needed as a directory for the next entry. The last
  // file, the shortcut and the component come after that point, so a trace of any of them would
  // show that the run went on.
  const TestPayload payload(PackageContents{
      .Files = {{"\\first.txt", AsBytes(a)},
                {"\\blocker", AsBytes(b)},
                {"\\blocker\\inner.txt", AsBytes(c)},
                {"\\last.txt", AsBytes(d)}},
      .Shortcuts = {{common::kInternetShortcut, "https://example.invalid/", "Site", {}}},
      .Components = {"\\missing.dll"}});
  for (const int language : {0, 1, 2, 3}) {
    SCOPED_TRACE("language " + std::to_string(language));
    RemoveTree(dest);
    // The programs folder is made anew as well, so that a shortcut from one language could not be
    // taken for one of the next.
    RemoveTree(programs);
    ASSERT_TRUE(CreateDirectoryA(programs.c_str(), nullptr));
    view = RecordingView();

    const setup::InstallResult result = Install(payload, Request(language, true, false, ""));
    EXPECT_EQ(result.Outcome, InstallOutcome::Failed);
    EXPECT_EQ(result.Failure, FailureKind::WriteError);

    const auto text = common::LocalizedText(common::TextId::DirectoryError, language);
    // Where the language has no text, the search is for an event with an empty message, and the
    // check below expects none.
    const auto shown =
        std::ranges::count(view.events, "directory error: " + std::string(text.value_or("")));
    EXPECT_EQ(shown, text ? 1 : 0);
    EXPECT_TRUE(view.errorMessages.empty()) << "the directory's box is the only one";
    // There is no `last.txt`, and no dll.txt, which the completed runs do leave.
    EXPECT_EQ(ListDirectory(dest),
              Sorted({"blocker", "first.txt", "unInstall.exe", "UninstDir.txt", "UninstFile.txt"}));
    // Lists just the two files that were written, not the one that failed.
    EXPECT_EQ(ReadWholeFile(dest + "\\UninstFile.txt"),
              CrLfLines({dest + "\\first.txt", dest + "\\blocker"}));
    EXPECT_EQ(ReadWholeFile(dest + "\\UninstDir.txt"), "");
    EXPECT_EQ(ListDirectory(programs), std::vector<std::string>{});
    EXPECT_NE(view.events.back(), "success page");
  }
}

// Patches the first occurrence of `from` in `bytes` with `to`, of the same length.
void Patch(common::Bytes& bytes, const std::string& from, const std::string& to) {
  // The search gives an empty range when `from` does not occur. The first match is the one
  // replaced, so callers pass a path that is unique in the package.
  const auto found = std::ranges::search(bytes, from);
  // A failed assertion here leaves this function alone; the calling test continues.
  ASSERT_FALSE(found.empty()) << from;
  // Overwrites in place, so lengths recorded in the package still hold. A longer `to` would run
  // over the bytes behind the match.
  std::ranges::copy(to, found.begin());
}

TEST_F(InstallationRun, ErrorStopsTheRunAndKeepsWhatWasWritten) {
  const std::string first = "first file", second = "second file, cut short", third = "third";
  const PackageContents contents{.ProductTitle = "T",
                                 .Files = {{"\\one.txt", AsBytes(first)},
                                           {"\\sub\\two.txt", AsBytes(second)},
                                           {"\\aa\\three.txt", AsBytes(third)}}};
  const common::Bytes whole = common::WritePackage(contents);

  // The package ends five bytes into the second file's data (two counts of 4 bytes close it).
  const auto cut = static_cast<std::ptrdiff_t>(8 + third.size() + second.size() - 5);
  const common::Bytes cutShort(whole.begin(), whole.end() - cut);
  common::Bytes leaving = whole;
  // Both paths have the same length. The new one would put the file beside the destination, in the
  // test's own folder, where the last check of this test looks for it.
  Patch(leaving, "\\aa\\three.txt", "\\..\\three.txt");
  // Unsafe names behind the files: every path is checked before the first file is written.
  PackageContents withLinks = contents;
  // The folders `yy` here and `zz` below serve to make the second path of each list unique, so
  // that Patch hits that record and not the file `\one.txt` or the first entry.
  withLinks.Shortcuts = {{common::kShellLink, "\\one.txt", "One", {}},
                         {common::kShellLink, "\\yy\\one.txt", "Two", {}}};
  withLinks.Components = {"\\one.txt", "\\zz\\one.txt"};
  common::Bytes secondLinkLeaving = common::WritePackage(withLinks);
  Patch(secondLinkLeaving, "\\yy\\one.txt", "\\..\\one.txt");
  common::Bytes componentLeaving = common::WritePackage(withLinks);
  Patch(componentLeaving, "\\zz\\one.txt", "\\..\\one.txt");
  common::Bytes device = whole;
  // Windows reserves AUX as a device name even when an extension follows it.
  Patch(device, "\\aa\\three.txt", "\\aa\\aux.three");
  TestPayload damaged(whole);
  // Changes the stored resource and not the package within, so the fault shows while unpacking,
  // before any path is read.
  damaged.resources[common::kPackageResource].back() ^= 0xFF;  // the stream's checksum
  TestPayload missing(whole);
  // Takes the resource out altogether, so the lookup itself has nothing to give.
  missing.resources.erase(common::kPackageResource);
  const std::string text = "x";
  // The package is well formed, but Windows allows no "<" in a file name. The fault appears when
  // the second file is created, after the first was written, and counts as a write error.
  const TestPayload badName(
      PackageContents{.Files = {{"\\one.txt", AsBytes(first)}, {"\\a<b.txt", AsBytes(text)}}});

  // An empty `written` means the package was refused before the first write. The other lists
  // include the manifests, which a run stopped midway still leaves, and unInstall.ini where the
  // package has a title.
  const struct {
    const char* name;
    TestPayload payload;
    std::string reason;  // in the error's message
    FailureKind kind;
    std::vector<std::string> written;
  } cases[] = {
      // The second file's directory was made before its data ran out.
      {"cut short",
       TestPayload(cutShort),
       "read error",
       FailureKind::DamagedInstaller,
       {"one.txt", "sub", "unInstall.exe", "unInstall.ini", "UninstFile.txt", "UninstDir.txt"}},
      {"leaving the destination",
       TestPayload(leaving),
       "leave the destination",
       FailureKind::DamagedInstaller,
       {}},
      {"second link leaving the destination",
       TestPayload(secondLinkLeaving),
       "the target of shortcut record 2",
       FailureKind::DamagedInstaller,
       {}},
      {"component leaving the destination",
       TestPayload(componentLeaving),
       "the path of component 2",
       FailureKind::DamagedInstaller,
       {}},
      {"a device name", TestPayload(device), "device name", FailureKind::DamagedInstaller, {}},
      // A package refused before the first write leaves nothing.
      {"damaged", damaged, "damaged", FailureKind::DamagedInstaller, {}},
      {"missing", missing, "20003", FailureKind::DamagedInstaller, {}},
      // A name Windows refuses: the message names the file.
      {"file cannot be created",
       badName,
       "cannot create " + dest + "\\a<b.txt",
       FailureKind::WriteError,
       {"one.txt", "unInstall.exe", "UninstFile.txt", "UninstDir.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // `written` is compared with the whole folder, so nothing of the previous case may remain.
    RemoveTree(dest);
    view = RecordingView();

    const setup::InstallResult result = Install(c.payload, Request(common::kEnglish));
    EXPECT_EQ(result.Outcome, InstallOutcome::Failed);
    EXPECT_EQ(result.Failure, c.kind);

    // Stops the test unless there is exactly one box, because the next lines read the first
    // element.
    ASSERT_EQ(view.errorMessages.size(), 1u);
    EXPECT_EQ(view.errorCaptions[0], "Error");
    EXPECT_NE(view.errorMessages[0].find(c.reason), std::string::npos) << view.errorMessages[0];
    EXPECT_EQ(view.events.back(), "error box: Error");
    // Compares the names as a set, since the table lists them in no particular order.
    EXPECT_EQ(ListDirectory(dest), Sorted(c.written));
  }
  // The patched path of the third file would have ended up here.
  EXPECT_FALSE(platform::FileExists(temp / "three.txt"));
}

// The payload's resources come from the running module: one the system cannot load leaves the
// installer as damaged as a missing one; an error of no kind the run knows is OtherError. Either
// stops the run at the package, the first resource it unpacks, before anything is written.
TEST_F(InstallationRun, ErrorOfTheResourceLookupStopsTheRunWithItsKind) {
  // `lookup` stands in for the function that finds a resource by its number, and throws instead of
  // returning bytes.
  const struct {
    const char* name;
    std::function<common::ByteView(int)> lookup;
    std::string reason;  // in the error's message
    FailureKind kind;
  } cases[] = {
      {"the system cannot load it",
       [](int id) -> common::ByteView {
         // The number asked for goes into the message. The expected text names the package's
         // resource, which shows that this one was asked for first.
         throw platform::SystemError("cannot load resource " + std::to_string(id),
                                     ERROR_RESOURCE_DATA_NOT_FOUND);
       },
       "cannot load resource " + std::to_string(common::kPackageResource),
       FailureKind::DamagedInstaller},
      {"memory runs out", [](int) -> common::ByteView { throw std::bad_alloc(); },
       "There is not enough memory to install this product.", FailureKind::OtherError},
  };
  const TestPayload payload(PackageContents{.Files = {{"\\f.txt", AsBytes("x")}}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveTree(dest);
    view = RecordingView();
    // Starts from the payload's ordinary sources, so that the lookup is the sole difference from a
    // working run.
    setup::InstallSources sources = payload.Sources(temp.path());
    sources.Resources = c.lookup;

    // Called without the fixture's Install, which would build the sources from the payload and
    // lose the replaced lookup.
    const setup::InstallResult result =
        setup::RunInstallation(Request(common::kEnglish), sources, view);

    EXPECT_EQ(result.Outcome, InstallOutcome::Failed);
    EXPECT_EQ(result.Failure, c.kind);
    ASSERT_EQ(view.errorMessages.size(), 1u) << ::testing::PrintToString(view.events);
    EXPECT_NE(view.errorMessages[0].find(c.reason), std::string::npos) << view.errorMessages[0];
    // The exception's own wording must not reach the user; the message speaks of memory instead.
    EXPECT_EQ(view.errorMessages[0].find("std::bad_alloc"), std::string::npos);
    EXPECT_EQ(ListDirectory(dest), std::vector<std::string>{});
  }
}

TEST_F(InstallationRun, ErrorBoxCaptionIsTheLanguages) {
  const TestPayload payload(common::Bytes{1, 0, 0, 0});  // a package shorter than its header
  const struct {
    int language;
    // Empty for a language without a caption, in which case no box is expected at all.
    std::optional<std::string_view> caption;
  } cases[] = {{0, "Error"},
               {1, common::LocalizedText(common::TextId::ErrorCaption, 1)},
               {2, common::LocalizedText(common::TextId::ErrorCaption, 2)},
               {3, std::nullopt}};
  for (const auto& c : cases) {
    RemoveTree(dest);
    view = RecordingView();
    const setup::InstallResult result = Install(payload, Request(c.language));
    // The result reports the failure in every language, including the one that shows no box.
    EXPECT_EQ(result.Outcome, InstallOutcome::Failed);
    EXPECT_EQ(result.Failure, FailureKind::DamagedInstaller);
    if (c.caption) {
      EXPECT_EQ(view.errorCaptions, std::vector<std::string>{std::string(*c.caption)});
    } else {
      EXPECT_TRUE(view.errorCaptions.empty());
      // The progress page was already up when the package was unpacked, and without a box nothing
      // comes after its repaint.
      EXPECT_EQ(view.events.back(), "repaint") << "the progress page stays as it was";
    }
  }
}

// The vendor's words for the run's message page and boxes replace the built-in ones of their
// language; the languages without keep the built-in texts.
TEST_F(InstallationRun, TheVendorsTextsNameTheMessagePageAndTheBoxes) {
  using common::TextRole;
  // A text is keyed by language and role together. Language 0 has two texts but no caption,
  // language 2 just the caption and language 1 none, so each role can be tried with and without a
  // replacement.
  const common::WindowTexts texts(common::TextOverrides{
      {{0, TextRole::InvalidDestination}, "Not here.\r\nChoose another folder."},
      {{0, TextRole::DirectoryError}, "The folder cannot be made."},
      {{2, TextRole::ErrorCaption}, "Stopped"},
  });
  // Serves the refused destinations too, as those runs end before the package's files matter. With
  // an accepted destination, the second file needs a directory where the first one stands.
  const TestPayload blocked(PackageContents{
      .Files = {{"\\blocker", AsBytes("file")}, {"\\blocker\\inner.txt", AsBytes("inner")}}});
  const TestPayload damaged(common::Bytes{1, 0, 0, 0});
  // Dereferenced without a check, so language 1 must have a built-in text for this error.
  const std::string builtInDirectoryError =
      "directory error: " + std::string(*common::LocalizedText(common::TextId::DirectoryError, 1));
  const struct {
    const char* Label;
    int Language;
    std::string Typed;
    // Refers to one of the two payloads above, which outlive the table, so several cases share one
    // without copying it.
    const TestPayload& Payload;
    std::string Event;
  } cases[] = {
      {"refused destination", 0, "C:\\", blocked,
       "message page: Not here.\r\nChoose another folder."},
      {"refused destination, no text of the language", 1, "C:\\", blocked,
       "message page: " + common::InvalidDestinationMessage(1)},
      {"directory error", 0, dest, blocked, "directory error: The folder cannot be made."},
      {"directory error, no text of the language", 1, dest, blocked, builtInDirectoryError},
      {"error box", 2, dest, damaged, "error box: Stopped"},
      {"error box, no text of the language", 0, dest, damaged, "error box: Error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    // The directory error cases leave files in the destination; without this the next run there
    // would be refused as a folder in use.
    RemoveTree(dest);
    view = RecordingView();
    setup::InstallRequest request = Request(c.Language);
    request.DestinationText = c.Typed;
    // The texts travel with the request, so each case gets the same set and the language alone
    // decides whether one applies.
    request.Texts = texts;
    (void)Install(c.Payload, request);  // each case fails; the view's record is what counts
    // Exactly one match: the expected wording must appear, and not twice.
    EXPECT_EQ(std::ranges::count(view.events, c.Event), 1) << ::testing::PrintToString(view.events);
  }
}

}  // namespace
}  // namespace test_support
