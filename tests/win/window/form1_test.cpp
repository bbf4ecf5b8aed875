// The installer window made with services of the test's own: any resolution, any configuration
// record and payload, recorded dialogs. The window is never shown.
#include "setup/window/form1.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/format/compressed_resource.h"
#include "common/format/installer_layout.h"
#include "common/format/package_writer.h"
#include "common/format/setup_config.h"
#include "common/run/run_log.h"
#include "common/texts/install_messages.h"
#include "common/texts/label_boxes.h"
#include "common/texts/localized_texts.h"
#include "common/texts/window_texts.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/resources.h"
#include "setup/window/artwork_ids.h"
#include "tests/damage/damage_cases.h"
#include "tests/win/support/temp_directory.h"
#include "tests/win/support/test_payload.h"
#include "window_layout_text.h"

namespace setup {
namespace {

// Stands in for the system around a TForm1: a configuration, a table of resources, canned answers,
// and lists of what the window asked for. Services() hands out lambdas that capture this object
// and read its fields when called, so it must outlive the form and stay at one address. An answer
// such as chosenFolder may therefore still change after the form exists, while config and install
// are taken over when Services() runs.
class FakeSystem {
 public:
  FakeSystem() {
    config.Language = 0;
    // 40 MB to the byte, which is the 40MB that the disk label shows in tests that keep this
    // value.
    config.RequiredBytes = 40 * 1'048'576;
    config.StartMenuFlag = 1;
    config.DesktopFlag = 1;
    // The drive letter matters: start-up asks for the space of drive C because of this path.
    config.DefaultDir = "C:\\Program Files\\Kestro Demo";
    config.GroupName = "Kestro Demo";
  }

  // Writes config into the resource table on every call, replacing any record already there. A
  // test must thus change config before this call, and damage or remove the stored record after
  // it.
  WindowServices Services() {
    resources[common::kConfigResource] = common::WriteSetupConfig(config);
    WindowServices services;
    // The table is searched when the window asks, not now, so resources put in or taken out after
    // Services() still count. The view points into the stored bytes and holds only until that
    // entry is replaced, resized or erased.
    services.FindResource = [this](int id) -> std::optional<common::ByteView> {
      const auto found = resources.find(id);
      if (found == resources.end())
        return std::nullopt;
      return common::ByteView(found->second);
    };
    services.Artwork = platform::OpenResource;  // the real artwork, linked into this program
    services.PixelsPerInch = [this] { return pixelsPerInch; };
    // Gives the same space for every letter. The list of letters is what shows which drive was
    // asked about, or that none was.
    services.DriveSpace = [this](char letter) {
      drivesAsked.push_back(letter);
      return space;
    };
    // The counter goes up before it is used, so the first folder is "licence1", the name the
    // licence test expects. Without a temporary directory nothing is created and the counter stays
    // put.
    services.CreateLicenceFolder = [this]() -> std::optional<std::string> {
      if (!hasTempDirectory)
        return std::nullopt;
      const std::string folder = temp / ("licence" + std::to_string(++folders));
      CreateDirectoryA(folder.c_str(), nullptr);
      return folder;
    };
    // An empty chosenFolder is the answer of a cancelled dialog. The prompt is recorded either
    // way.
    services.BrowseForFolder = [this](HWND, const std::string& prompt) {
      prompts.push_back(prompt);
      return chosenFolder;
    };
    // The verb becomes a prefix of the path, so one string comparison checks both the file and the
    // rights it was opened with.
    services.ShellOpen = [this](HWND, const std::string& path, platform::ShellVerb verb) {
      opened.push_back((verb == platform::ShellVerb::RunAs ? "runas " : "open ") + path);
      return true;
    };
    // Without a desktop shell nothing is recorded here, so an entry in opened then comes from the
    // ShellOpen fallback alone.
    services.OpenAsDesktopUser = [this](const std::string& path) {
      if (!hasDesktopShell)
        return platform::DesktopOpen::NoDesktopShell;
      opened.push_back("open as desktop user " + path);
      return platform::DesktopOpen::Asked;
    };
    // Keeps the owner and the text only; the caption and the button flags are not recorded, so no
    // test can check them through boxes.
    services.ShowMessageBox = [this](HWND owner, const std::string& text, const std::string&,
                                     unsigned) {
      boxes.push_back({owner, text});
      return boxAnswer;
    };
    // Fixed, so that expected texts such as "2,047MB" do not depend on the regional settings of
    // the machine running the test.
    services.ThousandsSeparator = ",";
    // A copy: a test that needs a payload or registry functions must fill install before it calls
    // Services().
    services.Install = install;
    return services;
  }

  // Declared first, so it is destroyed after the other members. The forms in these tests are
  // declared after their FakeSystem and go before it, while the directory still exists for their
  // own cleanup.
  test_support::TempDirectory temp;
  common::SetupConfig config;
  // A std::map keeps its entries in place when others are added, so a view handed out earlier
  // survives new resources.
  std::map<int, common::Bytes> resources;
  int pixelsPerInch = 96;
  // Total space, then free space, as the disk label's "disk space 953,869MB, free space 12,345MB"
  // shows. The LL suffix keeps the products out of 32-bit arithmetic, which they would overflow.
  platform::DriveSpace space{953'869LL * 1'048'576, 12'345LL * 1'048'576};
  std::vector<char> drivesAsked;
  bool hasTempDirectory = true;
  bool hasDesktopShell = true;
  int boxAnswer = IDOK;  // the button that closes every message box
  // How many licence folders were handed out so far.
  int folders = 0;
  std::string chosenFolder;
  std::vector<std::string> prompts;
  std::vector<std::string> opened;
  // One message box shown: the window it belonged to and its text.
  struct Box {
    HWND owner;
    std::string text;
  };
  std::vector<Box> boxes;
  // The install button's payload and shell folders; none unless the test gives them.
  InstallSources install;
};

// Copies the characters of the string without a terminating zero, so the stored resource is as
// long as the string.
common::Bytes TextBytes(const std::string& text) {
  return common::Bytes(text.begin(), text.end());
}

// The size is the 96 ppi size scaled by ppi / 96 and cut to whole pixels: at 72 ppi the width is
// 526 * 72 / 96 = 394.5, giving 394, and at 120 ppi it is 657.5, giving 657.
TEST(Form1StartUp, WindowSizeFollowsTheScreen) {
  const struct {
    int ppi, width, height;
  } cases[] = {{72, 394, 285}, {96, 526, 380}, {120, 657, 475}, {144, 789, 570}};
  for (const auto& c : cases) {
    FakeSystem system;
    system.pixelsPerInch = c.ppi;
    TForm1 form(system.Services());
    const ui::Size size = form.Window().Model().ClientSize();
    EXPECT_EQ(size.Width, c.width) << c.ppi;
    EXPECT_EQ(size.Height, c.height) << c.ppi;
    const ui::Page* const pages[] = {form.First().Panel1, form.Custom().Panel2,
                                     form.Progress().Panel3, form.Success().Panel4,
                                     form.Message().Panel_msg};
    // The five pages lie on top of each other, each filling the client area, and visibility alone
    // decides which one is seen. A page that missed the scaling or started visible would show up
    // here.
    for (const ui::Page* page : pages) {
      EXPECT_EQ(page->Bounds(), (ui::Rect{0, 0, c.width, c.height})) << c.ppi;
      EXPECT_EQ(page->Visible(), page == form.First().Panel1) << c.ppi;
    }
  }
}

// The figure is in whole units of 1,048,576 bytes, rounded down, and is left out when it comes to
// zero. So 1,000,000 bytes show no number, 42,188,198 bytes (about 40.2) show 40MB, and the
// largest 32-bit value, one byte short of 2,048MB, shows 2,047MB.
TEST(Form1StartUp, SpaceTextForTheRequiredBytes) {
  const struct {
    std::int32_t bytes;
    const char* required;
  } cases[] = {{0, "Space required for installation MB"},
               {1'000'000, "Space required for installation MB"},
               {42'188'198, "Space required for installation 40MB"},
               {2'147'483'647, "Space required for installation 2,047MB"}};
  for (const auto& c : cases) {
    FakeSystem system;
    system.config.RequiredBytes = c.bytes;
    TForm1 form(system.Services());
    EXPECT_EQ(form.RequiredSpaceText(), c.required);
    // The label is the required-space text with the drive's figures added; those follow even when
    // the required figure is left out.
    EXPECT_EQ(form.Custom().lbDisk->Caption(),
              std::string(c.required) + ", disk space 953,869MB, free space 12,345MB");
    // The whole start-up asks for the drive's space once, for the letter of DefaultDir.
    EXPECT_EQ(system.drivesAsked, std::vector<char>{'C'});
  }
}

// A drive below C, a network path and a relative path give no drive to ask about. The label then
// ends after the required space, but the directory still goes into the edit field unchanged.
TEST(Form1StartUp, DefaultDirWithoutADriveCToZShowsTheRequiredSpaceAlone) {
  for (const char* dir : {"A:\\Apps", "\\\\server\\share\\x", "relative"}) {
    FakeSystem system;
    system.config.DefaultDir = dir;
    TForm1 form(system.Services());
    EXPECT_EQ(form.Custom().lbDisk->Caption(), "Space required for installation 40MB") << dir;
    EXPECT_TRUE(system.drivesAsked.empty()) << dir;
    EXPECT_EQ(form.Custom().eOutDir->Text(), dir);
  }
}

// A flag of 1 both enables and ticks its box; 0 and 2 do neither, so the test is for equality with
// 1 and not for non-zero. With flags 0 and 1 the two shortcut boxes get opposite values, which
// would reveal one reading the other's flag.
TEST(Form1StartUp, ShortcutFlagsEnableAndTickOnlyForOne) {
  for (const int flag : {0, 1, 2}) {
    FakeSystem system;
    system.config.StartMenuFlag = flag;
    system.config.DesktopFlag = 1 - flag % 2;  // 1, 0, 1
    TForm1 form(system.Services());
    EXPECT_EQ(form.Custom().ckMenu->Enabled(), flag == 1) << flag;
    EXPECT_EQ(form.Custom().ckMenu->Checked(), flag == 1) << flag;
    EXPECT_EQ(form.Custom().ckShortCut->Enabled(), system.config.DesktopFlag == 1) << flag;
    EXPECT_EQ(form.Custom().ckShortCut->Checked(), system.config.DesktopFlag == 1) << flag;
  }
}

TEST(Form1StartUp, LicenceTextIsWrittenIntoAFolderOfItsOwn) {
  FakeSystem system;
  const std::string licence = "Licence\r\ntext\r\n";
  system.resources[common::kLicenceResource] = common::PackResource(TextBytes(licence));
  // Held by pointer so that the window can be destroyed in the middle of the test, with the
  // temporary directory still there to look into.
  auto form = std::make_unique<TForm1>(system.Services());
  ASSERT_TRUE(form->ReadmeAvailable());
  EXPECT_EQ(form->ReadmePath(), system.temp / "licence1\\Readme.txt");
  // The bytes must match exactly, line ends included.
  EXPECT_EQ(test_support::ReadWholeFile(form->ReadmePath()), licence);
  form->sbReadmeClick();
  EXPECT_EQ(system.opened, std::vector<std::string>{"open as desktop user " + form->ReadmePath()});
  // The file and its folder go with the window; the temporary directory itself stays.
  form.reset();
  EXPECT_FALSE(platform::FileExists(system.temp / "licence1\\Readme.txt"));
  EXPECT_FALSE(platform::DirectoryExists(system.temp / "licence1"));
  EXPECT_TRUE(platform::DirectoryExists(system.temp.path()));
}

// The licence viewer must not run with the installer's administrator rights: the desktop's shell
// opens it as the desktop's user; only where no such shell answers is it opened as before, and the
// log says which way it went.
TEST(Form1StartUp, LicenceOpensAsTheDesktopUserAndElevatedOnlyWithoutADesktopShell) {
  // Keeps a copy of each line, since a string_view need not stay valid after the call.
  class Lines final : public common::RunLog {
   public:
    void Line(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
  };
  for (const bool desktopShell : {true, false}) {
    FakeSystem system;
    system.hasDesktopShell = desktopShell;
    system.resources[common::kLicenceResource] = common::PackResource(TextBytes("terms"));
    TForm1 form(system.Services());
    Lines log;
    // The log is attached after start-up, so the single line counted below comes from the click.
    form.SetRunLog(log);
    form.sbReadmeClick();
    const std::string expected =
        (desktopShell ? "open as desktop user " : "open ") + form.ReadmePath();
    // Comparing the whole list also rules out a second opening: with a desktop shell the elevated
    // route must not run as well.
    EXPECT_EQ(system.opened, std::vector<std::string>{expected}) << desktopShell;
    ASSERT_EQ(log.lines.size(), 1u) << desktopShell;
    EXPECT_EQ(log.lines[0],
              (desktopShell ? "licence opened through the desktop's shell: "
                            : "licence opened with the installer's rights, no desktop shell "
                              "answers: ") +
                  form.ReadmePath());
  }
}

// Three ways to end up without a licence file: no resource, no folder to write to, and a resource
// that does not unpack. None of them may stop the start-up.
TEST(Form1StartUp, NoLicenceNoTemporaryDirectoryOrADamagedOneLeaveTheLinkWithoutAFile) {
  FakeSystem withoutLicence;
  FakeSystem withoutTemp;
  withoutTemp.hasTempDirectory = false;
  withoutTemp.resources[common::kLicenceResource] = common::PackResource(TextBytes("x"));
  FakeSystem damaged;
  damaged.resources[common::kLicenceResource] = TextBytes("\x05\0\0\0not zlib");
  // Pointers, because the lambdas from Services() are tied to the address of each FakeSystem.
  for (FakeSystem* system : {&withoutLicence, &withoutTemp, &damaged}) {
    TForm1 form(system->Services());
    EXPECT_FALSE(form.ReadmeAvailable());
    // The limit of one leaves room for a licence folder; more than that must not be left in the
    // temporary directory.
    EXPECT_TRUE(test_support::ListDirectory(system->temp.path()).size() <= 1u);
    // The click must do nothing without a file. Both ways of opening record into the same list, so
    // an empty list covers the two.
    form.sbReadmeClick();
    EXPECT_TRUE(system->opened.empty());
    // The start-up went on to the end: the window is sized and the first page shows.
    EXPECT_EQ(form.Window().Model().ClientSize().Width, 526);
    EXPECT_TRUE(form.First().Panel1->Visible());
  }
}

TEST(Form1StartUp, MissingOrShortConfigurationStopsTheProgram) {
  FakeSystem missing;
  WindowServices services = missing.Services();
  // Only possible after Services(), which has just written the record. The lookup runs when the
  // form is made, so the form finds nothing.
  missing.resources.erase(common::kConfigResource);
  EXPECT_THROW(TForm1 form(std::move(services)), StartupError);

  FakeSystem shortRecord;
  services = shortRecord.Services();
  // Cut after Services() as well, since that call would write the whole record again.
  shortRecord.resources[common::kConfigResource].resize(555);
  EXPECT_THROW(TForm1 form(std::move(services)), StartupError);
}

// The resources the window reads at start-up, damaged as the installer matrix damages the
// payload: the configuration record cut at each field and its numbers negated, the licence and
// a replacement background cut short and with bits flipped. Each case ends either in the
// start-up report (a damaged configuration) or in a window with its pages sized and the first
// one showing; nothing else may escape, and a damaged licence only leaves the link without a
// file.
TEST(Form1StartUp, DamagedStartUpResourcesEndInTheReportOrAUsableWindow) {
  FakeSystem sound;
  // Asks for the first replacement background, so that start-up really reads and decodes that
  // resource; with the flag at 0 its damage might go unnoticed.
  sound.config.BackgroundFlags = {1, 0, 0, 0, 0};
  const std::string licence = "Licence terms of the damaged-installer matrix.\r\n";
  // A picture from the real artwork serves as the replacement, so the undamaged resource is one
  // the window can decode.
  const common::ByteView background = platform::OpenResource(ART_BACKGROUND_SUCCESS);
  std::map<std::uint16_t, common::Bytes> stored = {
      {common::kConfigResource, common::WriteSetupConfig(sound.config)},
      {common::kLicenceResource, common::PackResource(TextBytes(licence))},
      {common::kFirstBackgroundResource, common::Bytes(background.begin(), background.end())},
  };
  // Each case carries the number of one resource and the damaged bytes to store in its place; the
  // other two stay sound.
  const std::vector<damage::Case> cases = damage::MakeCases(stored, platform::AnsiLeadBytes(), 96);
  int reported = 0;
  int withLicence = 0;
  int withoutLicence = 0;
  for (const damage::Case& c : cases) {
    FakeSystem system;
    system.config = sound.config;
    // The order matters here: Services() writes a sound configuration, the loop lays the three
    // stored resources over the table, and the damaged bytes come last. Put earlier, the damage
    // would be overwritten.
    WindowServices services = system.Services();
    for (const auto& [id, bytes] : stored)
      system.resources[id] = bytes;
    system.resources[c.Resource] = c.Stored;
    try {
      TForm1 form(std::move(services));
      EXPECT_EQ(form.Window().Model().ClientSize().Width, 526) << c.Name;
      EXPECT_TRUE(form.First().Panel1->Visible()) << c.Name;
      // The conditional yields one of the two counters itself, not a copy, so exactly one of them
      // goes up for each window that starts.
      ++(form.ReadmeAvailable() ? withLicence : withoutLicence);
      if (form.ReadmeAvailable() && c.Resource == common::kLicenceResource) {
        // Only damage the reader never reads (padding bits, bytes behind the stated length)
        // leaves a licence file: the sound text, or its first bytes when the length shrank.
        std::ifstream file(form.ReadmePath(), std::ios::binary);
        // Read in binary mode to the end of the file, so that the CR LF pairs of the licence are
        // compared as written.
        const std::string written((std::istreambuf_iterator<char>(file)), {});
        // With a shrunken length the file must be a beginning of the licence. The comparison also
        // fails for a file longer than the licence, since the text it is compared with ends at the
        // licence's own end.
        if (c.What == damage::Kind::LengthShrunk)
          EXPECT_EQ(licence.compare(0, written.size(), written), 0) << c.Name;
        else
          EXPECT_EQ(written, licence) << c.Name;
      }
    } catch (const StartupError& e) {
      ++reported;
      // Only the configuration may stop the program. A damaged licence or background that ends
      // here is a failure, even though the exception has the expected type.
      EXPECT_EQ(c.Resource, common::kConfigResource) << c.Name << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("damaged"), std::string::npos) << e.what();
    } catch (const std::exception& e) {
      // Handlers are tried in order, so this one gets the exceptions that are not a StartupError.
      // They are reported with the name of the case and the loop goes on to the next.
      ADD_FAILURE() << c.Name << ": escaped start-up: " << e.what();
    }
  }
  std::printf(
      "%zu damaged start-ups: %d reported as a damaged installer, %d windows with the "
      "licence file, %d without it\n",
      cases.size(), reported, withLicence, withoutLicence);
  // Guards against a run that proves nothing: if no case reached the report, or none lost its
  // licence file, the checks above could pass without having been put to use.
  EXPECT_GT(reported, 0);
  EXPECT_GT(withoutLicence, 0);
}

TEST(Form1StartUp, MissingOrBrokenReplacementBackgroundKeepsTheBuiltInOne) {
  FakeSystem system;
  // The flag at position 1 belongs to kFirstBackgroundResource + 1. The two flags thus cover one
  // resource that is absent and one that holds no picture.
  system.config.BackgroundFlags = {1, 1, 0, 0, 0};
  system.resources[common::kFirstBackgroundResource + 1] = TextBytes("not a JPEG");
  TForm1 form(system.Services());  // 30000 is missing, 30001 cannot be decoded
  EXPECT_TRUE(form.First().Panel1->Visible());
  EXPECT_EQ(form.Window().Model().ClientSize().Width, 526);
}

// The licence gate for each language index; outside 0 to 2 every quick button shows, so each
// must be disabled while the box is clear.
TEST(Form1, LicenceGateHoldsForEveryLanguageIndex) {
  // 3 and -1 stand for the indices outside the three languages, on either side of the range.
  for (const int language : {0, 1, 2, 3, -1}) {
    FakeSystem system;
    system.config.Language = language;
    TForm1 form(system.Services());
    const ImageButton* const quick[] = {form.First().ImgBtn_Quick_en, form.First().ImgBtn_Quick_gb,
                                        form.First().ImgBtn_Quick_big5};
    form.SetLicenceAgreed(false);
    EXPECT_FALSE(form.First().lbSelf->Enabled()) << language;
    // A button may be hidden or disabled; what must not happen is one that is both shown and
    // enabled while the licence is not agreed to.
    for (int i = 0; i < 3; ++i)
      EXPECT_FALSE(quick[i]->Visible() && quick[i]->Enabled()) << language << " " << i;
    if (language == 0) {
      EXPECT_TRUE(form.First().ImgBtn_Quick_en->Visible());  // faded, not gone
    }
    form.SetLicenceAgreed(true);
    EXPECT_TRUE(form.First().lbSelf->Enabled()) << language;
    int usable = 0;
    // Counts the buttons a user could press. A known language shows its own one; for 3 and -1 all
    // three show, and agreeing enables all three.
    for (const ImageButton* button : quick)
      usable += button->Visible() && button->Enabled() ? 1 : 0;
    EXPECT_EQ(usable, language >= 0 && language <= 2 ? 1 : 3) << language;
  }
}

// Simplified and Traditional Chinese share the gb variant of the install and exit buttons, which
// is why doItGb holds for both 1 and 2, while the start button has a big5 variant of its own. The
// disk label moves from 16 to 96 for both Chinese languages.
TEST(Form1, LanguageSetsTextsButtonsAndTheDiskLabelsPlace) {
  const struct {
    int language;
    int diskLeft;
    bool doItGb;
    bool startBig5;
  } cases[] = {{0, 16, false, false}, {1, 96, true, false}, {2, 96, true, true}};
  for (const auto& c : cases) {
    FakeSystem system;
    system.config.Language = c.language;
    TForm1 form(system.Services());
    EXPECT_EQ(form.Custom().lbDisk->Bounds().Left, c.diskLeft) << c.language;
    EXPECT_EQ(form.Custom().ImgBtn_DoIt_gb->Visible(), c.doItGb) << c.language;
    EXPECT_EQ(form.Message().ImgBtn_exit_gb->Visible(), c.doItGb) << c.language;
    EXPECT_EQ(form.Success().ImgBtn_Start_big5->Visible(), c.startBig5) << c.language;
    // The names beside the language choices are the same in whichever language the window runs.
    EXPECT_EQ(form.First().Label6->Caption(), "English");
    EXPECT_EQ(form.First().Label7->Caption(), "Simplified  Chinese");
  }
  FakeSystem english;
  TForm1 form(english.Services());
  EXPECT_EQ(form.First().lnReadme->Caption(), "The License Agreement");
  EXPECT_EQ(form.Success().Label9->Caption(), "Installation successed");
}

// The branding templates are drawn from resources/artwork/window_layout.txt: each of its rows of
// an installer page must give the place of that control in the English window, and every control
// of a page must have its row, so that a moved or a new control shows here.
TEST(Form1, TheTemplatesLayoutHoldsEveryControlAtItsPlace) {
  // At the default 96 pixels per inch the window is not scaled, so its bounds compare directly
  // with the layout's numbers.
  FakeSystem system;  // English
  TForm1 form(system.Services());
  const FirstPage& first = form.First();
  const CustomPage& custom = form.Custom();
  const ProgressPage& progress = form.Progress();
  const SuccessPage& success = form.Success();
  const MessagePage& message = form.Message();
  using Controls = std::vector<const ui::Control*>;
  // A row's controls: a button of the design is one control in each language.
  const std::map<std::string, Controls> rows = {
      {"first page", {first.Panel1}},
      {"first Label4", {first.Label4}},
      {"first ckReadme", {first.ckReadme}},
      {"first lnReadme", {first.lnReadme}},
      {"first lbSelf", {first.lbSelf}},
      {"first ImgBtn_Quick",
       {first.ImgBtn_Quick_en, first.ImgBtn_Quick_gb, first.ImgBtn_Quick_big5}},
      {"first ImgBtn_close1", {first.ImgBtn_close1}},
      {"first RadioButton1", {first.RadioButton1}},
      {"first RadioButton2", {first.RadioButton2}},
      {"first RadioButton3", {first.RadioButton3}},
      {"first Label6", {first.Label6}},
      {"first Label7", {first.Label7}},
      {"first Label8", {first.Label8}},
      {"custom page", {custom.Panel2}},
      {"custom Label2", {custom.Label2}},
      {"custom eOutDir", {custom.eOutDir}},
      {"custom ImgBtn_OutDir",
       {custom.ImgBtn_OutDir_en, custom.ImgBtn_OutDir_gb, custom.ImgBtn_OutDir_big5}},
      {"custom lbDisk", {custom.lbDisk}},
      {"custom ckShortCut", {custom.ckShortCut}},
      {"custom Label1", {custom.Label1}},
      {"custom ckMenu", {custom.ckMenu}},
      {"custom Label3", {custom.Label3}},
      {"custom ImgBtn_DoIt", {custom.ImgBtn_DoIt_en, custom.ImgBtn_DoIt_gb}},
      {"custom ImgBtn_close2", {custom.ImgBtn_close2}},
      {"progress page", {progress.Panel3}},
      {"progress ImgBtn_gauge", {progress.ImgBtn_gauge}},
      {"progress lbGauge", {progress.lbGauge}},
      {"progress ImgBtn_close3", {progress.ImgBtn_close3}},
      {"success page", {success.Panel4}},
      {"success ImgBtn_Start",
       {success.ImgBtn_Start_en, success.ImgBtn_Start_gb, success.ImgBtn_Start_big5}},
      {"success ImgBtn1", {success.ImgBtn1}},
      {"success Label9", {success.Label9}},
      {"success ImgBtn_close4", {success.ImgBtn_close4}},
      {"message page", {message.Panel_msg}},
      {"message Label5", {message.Label5}},
      {"message Label_msg", {message.Label_msg}},
      {"message ImgBtn_back",
       {message.ImgBtn_back_en, message.ImgBtn_back_gb, message.ImgBtn_back_big5}},
      {"message ImgBtn_exit", {message.ImgBtn_exit_en, message.ImgBtn_exit_gb}},
      {"message ImgBtn_close5", {message.ImgBtn_close5}},
  };
  // The layout text may hold rows for other windows and of other kinds; these two sets pick out
  // the ones this test answers for.
  const std::set<std::string> pages = {"first", "custom", "progress", "success", "message"};
  const std::set<std::string> boxKinds = {"size", "control", "hidden"};
  // The rows met in the layout, used to find duplicates while reading and rows that are missing
  // afterwards.
  std::set<std::string> found;
  std::istringstream lines(kWindowLayoutText);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string window, name, kind;
    ui::Rect box;
    // A usable line has a window, a name, four numbers and a kind, split at white space. Comments,
    // lines that do not parse and rows of other windows are passed over. A mistyped row of a page
    // is still noticed, because its name is then missing from found.
    if (line.empty() || line[0] == '#' ||
        !(fields >> window >> name >> box.Left >> box.Top >> box.Width >> box.Height >> kind) ||
        !pages.contains(window) || !boxKinds.contains(kind))
      continue;
    const std::string row = window + " " + name;
    const auto controls = rows.find(row);
    // A row without a control is reported, and the reading goes on, so that one run lists all such
    // rows.
    if (controls == rows.end()) {
      ADD_FAILURE() << "the layout names " << row << ", which the window does not have";
      continue;
    }
    // insert tells whether the name was new; a second row of the same name would otherwise hide a
    // contradiction between the two.
    EXPECT_TRUE(found.insert(row).second) << row << " twice in the layout";
    // The language variants of one button must share the same box, because the layout has a single
    // row for them.
    for (const ui::Control* control : controls->second)
      EXPECT_EQ(control->Bounds(), box) << row;
  }
  // Collects each control that has a row. What a page holds beyond this set is a control the
  // layout does not know.
  std::set<const ui::Control*> listed;
  for (const auto& [row, controls] : rows) {
    EXPECT_TRUE(found.contains(row)) << row << " has no row in the layout";
    listed.insert(controls.begin(), controls.end());
  }
  // Every control of a page but its background picture has a row.
  const ui::Control* backgrounds[] = {first.Image1, custom.Image2, progress.Image3, success.Image4,
                                      message.Image5};
  // The background pictures are added by hand, as they have no row and would otherwise be reported
  // below.
  listed.insert(std::begin(backgrounds), std::end(backgrounds));
  const ui::Page* const pagesOfTheForm[] = {first.Panel1, custom.Panel2, progress.Panel3,
                                            success.Panel4, message.Panel_msg};
  for (const ui::Page* page : pagesOfTheForm) {
    // Walks the real children of each page and not the table above, so a control added to the
    // window but to neither table nor layout is found. It has no name to print, hence its position
    // in the message.
    for (const auto& child : page->Children())
      EXPECT_TRUE(listed.contains(child.get()))
          << "a control at " << child->Bounds().Left << ", " << child->Bounds().Top
          << " has no row in the layout";
  }
}

// The vendor's texts on the labels, the folder dialog and the message page in each language,
// the built-in texts for the roles a language leaves out.
TEST(Form1, TheVendorsTextsShowInTheirLanguageAndTheBuiltInOnesElsewhere) {
  using common::TextId;
  using common::TextRole;
  // Keyed by language and role. Each language overrides some roles and leaves others out, so every
  // pass of the loop meets both a vendor's text and a built-in one.
  const common::TextOverrides texts{
      {{0, TextRole::InstallationSucceeded}, "Installation complete"},
      {{0, TextRole::LicenceLink}, "Read the licence"},
      {{0, TextRole::FolderPrompt}, "Where to?"},
      {{0, TextRole::InvalidDestination}, "Not here.\r\nChoose another folder."},
      {{1, TextRole::InstallationSucceeded}, "\xCD\xEA\xB3\xC9"},  // GBK 完成
      {{1, TextRole::CustomInstallation}, "\xD7\xD4\xD1\xA1"},     // GBK 自选
      {{2, TextRole::Hint}, "\xAA\x60\xB7\x4E"},                   // Big5 注意
      {{2, TextRole::InstallationDirectory}, "\xA5\xD8\xBF\xFD"},  // Big5 目錄
      {{2, TextRole::StartMenu}, "Start menu"},
  };
  // The expected text: the vendor's for exactly this language and role, else the built-in one in
  // the same language. A text given for another language must not be borrowed, so "Start menu" for
  // language 2 does not count in language 0.
  const auto shown = [&](int language, TextRole role, TextId builtIn) {
    const auto found = texts.find({static_cast<std::uint8_t>(language), role});
    return found != texts.end() ? found->second
                                : std::string(*common::LocalizedText(builtIn, language));
  };
  for (const int language : {0, 1, 2}) {
    SCOPED_TRACE("language " + std::to_string(language));
    FakeSystem system;
    system.config.Language = language;
    TForm1 form(system.Services());
    // The form already shows its built-in captions at this point, so SetTexts has to replace them
    // and not merely store the texts.
    form.SetTexts(texts);
    const struct {
      const ui::Label* Label;
      TextRole Role;
      TextId BuiltIn;
    } labels[] = {
        {form.First().Label4, TextRole::LicenceAgreement, TextId::LicenceAgreement},
        {form.First().lnReadme, TextRole::LicenceLink, TextId::LicenceLink},
        {form.First().lbSelf, TextRole::CustomInstallation, TextId::CustomInstallation},
        {form.Custom().Label2, TextRole::InstallationDirectory, TextId::InstallationDirectory},
        {form.Custom().Label1, TextRole::DesktopShortcut, TextId::DesktopShortcut},
        {form.Custom().Label3, TextRole::StartMenu, TextId::StartMenu},
        {form.Success().Label9, TextRole::InstallationSucceeded, TextId::InstallationSucceeded},
        {form.Message().Label5, TextRole::Hint, TextId::Hint},
    };
    for (const auto& label : labels)
      EXPECT_EQ(label.Label->Caption(), shown(language, label.Role, label.BuiltIn));
    // Finding the text at position 0 means the caption starts with it. The label is built from
    // text and figures, so SetTexts must leave it whole.
    EXPECT_EQ(form.Custom().lbDisk->Caption().find(
                  std::string(*common::LocalizedText(TextId::SpaceRequired, language))),
              0u)
        << "lbDisk keeps its figures";

    // chosenFolder is empty, so the dialog counts as cancelled; only the prompt it was given
    // matters here.
    form.bOutDirClick();
    EXPECT_EQ(system.prompts, std::vector<std::string>{
                                  shown(language, TextRole::FolderPrompt, TextId::FolderPrompt)});
    // The root of a drive is refused as a destination, which is a way to reach the message page
    // without a payload: nothing was set in install.
    form.SetDestinationText("C:\\");
    form.bDoItClick();
    EXPECT_TRUE(form.Message().Panel_msg->Visible());
    // Only language 0 has a vendor's text for this message, so languages 1 and 2 check the
    // built-in one.
    const auto found =
        texts.find({static_cast<std::uint8_t>(language), TextRole::InvalidDestination});
    EXPECT_EQ(form.Message().Label_msg->Caption(),
              found != texts.end() ? found->second : common::InvalidDestinationMessage(language));
  }
}

// The labels stand in the boxes the builder checks the vendor's texts against, with their fonts.
TEST(Form1, TheLabelsOfTheTextsStandInTheirBoxes) {
  // Compared at 96 pixels per inch, where the boxes need no scaling. If a label moved or changed
  // its font without its box, the builder would measure the vendor's texts against the wrong
  // space.
  FakeSystem system;
  TForm1 form(system.Services());
  const struct {
    const ui::Label* Label;
    const common::LabelBox& Box;
  } labels[] = {
      {form.First().Label4, common::kLicenceAgreementBox},
      {form.First().lnReadme, common::kLicenceLinkBox},
      {form.First().lbSelf, common::kCustomInstallationBox},
      {form.Custom().Label2, common::kInstallationDirectoryBox},
      {form.Custom().Label1, common::kDesktopShortcutBox},
      {form.Custom().Label3, common::kStartMenuBox},
      {form.Success().Label9, common::kInstallationSucceededBox},
      {form.Message().Label5, common::kHintBox},
      {form.Message().Label_msg, common::kMessageBox},
  };
  for (const auto& label : labels) {
    const common::LabelBox& box = label.Box;
    SCOPED_TRACE(label.Label->Caption());
    EXPECT_EQ(label.Label->Bounds(), (ui::Rect{box.Left, box.Top, box.Width, box.Height}));
    EXPECT_EQ(label.Label->GetFont().Height, box.FontHeight);
    EXPECT_EQ(label.Label->GetFont().Face, "MS Sans Serif");
    // Wrapping must agree in both directions: a label wraps exactly when its box is declared as
    // word-wrapped.
    EXPECT_EQ(label.Label->Layout().WordWrap, box.Lines == common::LabelLines::WordWrap);
  }
}

TEST(Form1, BrowseAppendsTheMakerFolderAndShowsThatDrive) {
  FakeSystem system;
  TForm1 form(system.Services());
  // The chosen folder ends in a backslash, as a drive root does. The result must have a single one
  // before the maker folder.
  system.chosenFolder = system.temp.path() + "\\";
  form.bOutDirClick();
  EXPECT_EQ(form.Custom().eOutDir->Text(), system.temp.path() + "\\Kestro");
  EXPECT_EQ(form.DestDir(), system.temp.path() + "\\Kestro");
  EXPECT_EQ(system.prompts, std::vector<std::string>{"Please select the path : "});
  // Cancelled, or a folder that does not exist: nothing changes.
  for (const std::string& chosen : {std::string(), system.temp / "missing"}) {
    system.chosenFolder = chosen;
    // Set anew in each round, so that the check sees what this browse did and not what an earlier
    // one left.
    form.SetDestinationText("typed");
    form.bOutDirClick();
    EXPECT_EQ(form.Custom().eOutDir->Text(), "typed");
  }
}

// The window's caption shows in the system's ANSI code page: the Chinese word in the code page
// it is stored in, English elsewhere, never the bytes of one shown as the other. Run under 936
// and 950 as well (see CMakeLists.txt).
TEST(Form1, TheCaptionFollowsTheCodePageAndTheBrandingNamesItsOwn) {
  // The stored bytes of the word in each code page: the same caption, but four different bytes. A
  // code page not listed here expects the English word.
  const std::map<unsigned, std::string> captions = {{936, "\xB0\xB2\xD7\xB0"},
                                                    {950, "\xA6\x77\xB8\xCB"}};  // 安装, 安裝
  const auto found = captions.find(GetACP());
  const std::string expected = found != captions.end() ? found->second : "Setup";
  const auto caption = [](TForm1& form) {
    // The ANSI call returns the caption in the system's code page, the same form as the expected
    // bytes.
    char text[64] = {};
    GetWindowTextA(form.Window().Handle(), text, sizeof text);
    return std::string(text);
  };
  FakeSystem plain;
  TForm1 unbranded(plain.Services());
  // No branding at all leaves the built-in caption and the ticked licence box.
  unbranded.SetBranding(std::nullopt);
  EXPECT_EQ(caption(unbranded), expected) << GetACP();
  EXPECT_TRUE(unbranded.First().ckReadme->Checked());

  FakeSystem system;
  TForm1 form(system.Services());
  form.SetBranding(common::Branding{
      .MakerFolder = "Lumen", .WindowTitle = "Lumen Ledger Setup", .LicenceTicked = false});
  EXPECT_EQ(caption(form), "Lumen Ledger Setup");
  // Unticked, the quick installation waits for the user's consent.
  EXPECT_FALSE(form.First().ckReadme->Checked());
  // Clearing the tick has to go through the licence gate as well, or the custom installation would
  // stay usable with the box clear.
  EXPECT_FALSE(form.First().lbSelf->Enabled());
  system.chosenFolder = system.temp.path() + "\\";
  form.bOutDirClick();
  EXPECT_EQ(form.DestDir(), system.temp.path() + "\\Lumen");
  // An empty maker folder appends none; what the branding leaves out keeps its default.
  form.SetBranding(common::Branding{.MakerFolder = "", .WindowTitle = {}, .LicenceTicked = {}});
  // Browses again with the same folder, now with an empty maker folder. The trailing backslash of
  // the choice is dropped, so the destination is the plain path.
  form.bOutDirClick();
  EXPECT_EQ(form.DestDir(), system.temp.path());
  // A title left out keeps the caption set by the earlier SetBranding call; it does not go back to
  // the built-in word.
  EXPECT_EQ(caption(form), "Lumen Ledger Setup");
}

// A folder whose name ends in a double-byte character with the trail byte 0x5C: Big5 成功 under
// code page 950, GBK 乗 under 936. Run under both code pages (see CMakeLists.txt).
TEST(Form1, BrowseKeepsADoubleByteNameEndingInTrailByte5C) {
  const unsigned codePage = GetACP();
  if (codePage != 936 && codePage != 950)
    GTEST_SKIP() << "needs code page 936 or 950, not " << codePage;
  // Both names end in the byte 0x5C, which is also the backslash. Code that looks at the last byte
  // alone would take the name as already ending in a separator, and then cut the character or
  // append the maker folder without one.
  const std::string name = codePage == 950 ? "\xA6\xA8\xA5\x5C" : "\x81\x5C";
  FakeSystem system;
  TForm1 form(system.Services());
  const std::string folder = system.temp / name;
  // The ANSI call reads the name in the system's code page, which is why the test runs only where
  // the bytes form the intended character.
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << GetLastError();
  system.chosenFolder = folder;
  form.bOutDirClick();
  // The name must come through whole, followed by a separator of its own.
  EXPECT_EQ(form.Custom().eOutDir->Text(), folder + "\\Kestro");
}

// The launch button after what the install button did: the package names app.exe as its launch
// path. Only a completed run's app.exe that is still there opens, with administrator rights.
TEST(Form1, LaunchButtonOpensOnlyWhatACompletedRunWrote) {
  const std::string app = "MZ app";
  const std::string stopper = "x";
  const struct {
    const char* situation;
    bool run;
    bool stopsAfterTheFiles;
    bool launchFileRemoved;
    bool opens;
  } cases[] = {
      {"no run yet, app.exe in the destination", false, false, false, false},
      {"a run stopped by an error after writing app.exe", true, true, false, false},
      {"a completed run whose app.exe is gone", true, false, true, false},
      {"a completed run", true, false, false, true},
  };
  for (const auto& c : cases) {
    FakeSystem system;
    const std::string destination = system.temp / "dest";
    // The configured directory is the destination of the run, as the test types no other.
    system.config.DefaultDir = destination;
    system.config.StartMenuFlag = 0;  // no shortcuts: the package has none to make
    system.config.DesktopFlag = 0;
    common::PackageContents contents;
    contents.LaunchPath = "\\app.exe";
    contents.Files.push_back({"\\app.exe", test_support::AsBytes(app)});
    if (c.stopsAfterTheFiles)  // a folder takes the name of the manifest the run writes last
      contents.Files.push_back({std::string("\\") + common::kCreatedDirsManifest + "\\x",
                                test_support::AsBytes(stopper)});
    // The payload is packed from contents at this point, so the files must be complete before this
    // line.
    const test_support::TestPayload payload(contents);
    // Must come before Services(), which copies install into the window's services.
    system.install = payload.Sources(system.temp / "shell");
    TForm1 form(system.Services());
    if (c.run) {
      form.bDoItClick();
      // The success page is the sign of a completed run. The stopped run must not reach it and
      // must show one message box instead.
      ASSERT_EQ(form.Success().Panel4->Visible(), !c.stopsAfterTheFiles) << c.situation;
      ASSERT_EQ(system.boxes.size(), c.stopsAfterTheFiles ? 1u : 0u) << c.situation;
      if (c.stopsAfterTheFiles) {
        // The box has to name the manifest, which shows that the run failed there and not at an
        // earlier step.
        EXPECT_NE(system.boxes[0].text.find(common::kCreatedDirsManifest), std::string::npos)
            << system.boxes[0].text;
      }
    } else {
      // Without a run the test puts app.exe in place itself. The file exists just as after an
      // installation, so only the missing run can keep the button from opening it.
      ASSERT_TRUE(CreateDirectoryA(destination.c_str(), nullptr)) << GetLastError();
      test_support::WriteFileForTest(destination + "\\app.exe", app);
    }
    // Holds for all four cases before any removal, so a button that opens nothing is not explained
    // by a file that was never written.
    ASSERT_TRUE(platform::FileExists(destination + "\\app.exe")) << c.situation;
    if (c.launchFileRemoved) {
      // Removed only after the run, so the form still knows a completed run and must look for the
      // file again at the click.
      ASSERT_TRUE(platform::DeleteFileAt(destination + "\\app.exe")) << c.situation;
    }
    form.bbStartClick();
    // The exact list is compared: the one allowed opening uses the runas verb, and in the other
    // cases neither way of opening may be used.
    EXPECT_EQ(system.opened, c.opens
                                 ? std::vector<std::string>{"runas " + destination + "\\app.exe"}
                                 : std::vector<std::string>{})
        << c.situation;
  }
}

// An update by the install button: the question in a Yes/No box owned by the window. No leaves the
// installed version and the page as they were; Yes removes it and installs in its place.
TEST(Form1, UpdateAsksInAYesNoBoxAndNoKeepsTheInstalledVersion) {
  for (const int answer : {IDNO, IDYES}) {
    FakeSystem system;
    const std::string installed = system.temp / "Tool";
    ASSERT_TRUE(CreateDirectoryA(installed.c_str(), nullptr));
    test_support::WriteFileForTest(installed + "\\old.txt", "version 1");
    system.config.StartMenuFlag = 0;
    system.config.DesktopFlag = 0;
    common::PackageContents contents;
    contents.ProductTitle = "T";
    contents.Files.push_back({"\\new.txt", test_support::AsBytes("version 2")});
    const test_support::TestPayload payload(contents);
    system.install = payload.Sources(system.temp / "shell");
    // Plays the registry entry of the installed version. The location and the uninstall command
    // have answers of their own; any other name, the version among them, reads as 1.0, which is
    // older than the 2.0 registered below.
    system.install.ReadEntry = [&](const std::string&,
                                   const std::string& name) -> std::optional<std::wstring> {
      if (name == "InstallLocation")
        return platform::AnsiToWide(installed);
      if (name == "QuietUninstallString")
        return L"\"" + platform::AnsiToWide(installed) + L"\\unInstall.exe\" /S";
      return L"1.0";
    };
    int runs = 0;
    // Plays the uninstaller: removes the old file, then its folder, and returns 0 for success. The
    // file must go first, since RemoveDirectory takes only an empty folder.
    system.install.RunUninstaller = [&](const std::string&, std::string,
                                        const std::function<void()>&) -> unsigned long {
      ++runs;
      EXPECT_TRUE(DeleteFileA((installed + "\\old.txt").c_str()));
      EXPECT_TRUE(RemoveDirectoryA(installed.c_str()));
      return 0;
    };
    // Accepts the new entry and drops it, so the test leaves nothing in the real registry.
    system.install.WriteEntry = [](const std::string&,
                                   const std::vector<platform::RegistryValue>&) {};
    system.boxAnswer = answer;
    TForm1 form(system.Services());
    common::AppRegistration registration;
    registration.Id = "com.example.Tool";
    registration.Version = "2.0";
    // Registration and destination are set on the finished form, before the click that uses them.
    form.SetRegistration(registration);
    form.SetDefaultDestination(installed);
    EXPECT_EQ(form.Custom().eOutDir->Text(), installed);

    form.sbQuickClick();

    // Exactly one box: the question itself. A second would mean that an error was reported during
    // the removal or the installation.
    ASSERT_EQ(system.boxes.size(), 1u) << answer;
    EXPECT_EQ(system.boxes[0].owner, form.Window().Handle());
    // The first argument is the language, 0 as in the configuration; the version is the one
    // ReadEntry returned.
    EXPECT_EQ(system.boxes[0].text, *common::ReplaceVersionMessage(0, "1.0", installed));
    // The uninstaller runs once after Yes and not at all after No, so the old version cannot be
    // removed before the answer.
    EXPECT_EQ(runs, answer == IDYES ? 1 : 0);
    EXPECT_EQ(form.First().Panel1->Visible(), answer == IDNO);
    EXPECT_EQ(form.Success().Panel4->Visible(), answer == IDYES);
    // The two files show what really is on the disk: after No only old.txt, after Yes only
    // new.txt.
    EXPECT_EQ(platform::FileExists(installed + "\\old.txt"), answer == IDNO);
    EXPECT_EQ(platform::FileExists(installed + "\\new.txt"), answer == IDYES);
    // A refusal has a kind of its own, so callers can tell it from a completed run.
    EXPECT_EQ(form.LastRunFailure(), answer == IDYES ? FailureKind::None : FailureKind::Declined);
  }
}

}  // namespace
}  // namespace setup
