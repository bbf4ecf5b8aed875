/*
 * Reads product descriptions written as TOML and checks the resulting fields, the defaults and the
 * error texts. Most tests write the description into a scratch folder first, because paths are
 * resolved against the folder of the file; the last one passes the text from memory. Failures are
 * expected as InputError, with a message that leads the user to the file, the line and the key.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/setupkit/test_files.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/input/product_description.h"

namespace setupkit {
namespace {

using test::ScratchFolder;

TEST(ProductDescription, ReadsEveryKeyWithPathsBesideTheFile) {
  ScratchFolder folder;
  // The file sits one folder below the scratch root, so a path resolved against the root instead
  // of the file's own folder would show.
  const auto file = folder / "demo/product.toml";
  // The default folder is in single quotes, which TOML reads literally. In double quotes its
  // backslashes would start escapes.
  test::WriteText(file, R"(
title = "Demo"
launch = "bin/demo.exe"
language = "zh-TW"
code_page = 950
default_dir = 'C:\Program Files\Demo'
group = "Demo Group"
start_menu_shortcuts = false
desktop_shortcuts = true
required_space = 1048576
licence = "text/licence.txt"
icon = "art/app.ico"
uninstaller = "../bin/unInstall.exe"
payload = "files"
compression = 4
components = ["bin/a.dll", "bin/b.dll"]

[backgrounds]
first = "art/first.jpg"
message = "art/message.jpg"

[[shortcuts]]
target = "bin/demo.exe"
icon = "art/demo.ico"

[[shortcuts]]
name = "Home page"
url = "https://example.invalid/"
)");
  const ProductDescription d = ReadProductDescription(file);
  const auto base = folder.path() / "demo";
  EXPECT_EQ(d.Title, "Demo");
  // Stays as written, like the components and shortcut targets, whereas the licence, icon, payload
  // and background paths are joined to the file's folder.
  EXPECT_EQ(d.Launch, "bin/demo.exe");
  // Languages are kept as numbers: zh-TW is 2 here, en is 0 in the test of the texts, and 1 is
  // what a description without the key gets.
  EXPECT_EQ(d.Language, 2);
  EXPECT_EQ(d.CodePage, 950u);
  EXPECT_EQ(d.DefaultDir, "C:\\Program Files\\Demo");
  EXPECT_EQ(d.Group, "Demo Group");
  EXPECT_FALSE(d.StartMenuShortcuts);
  EXPECT_TRUE(d.DesktopShortcuts);
  EXPECT_EQ(d.RequiredBytes, 1048576);
  EXPECT_EQ(d.Licence, base / "text/licence.txt");
  EXPECT_EQ(d.Icon, base / "art/app.ico");
  // Path equality compares the components and not the file they lead to, so the .. has to be
  // resolved already; demo/../bin would not be equal.
  EXPECT_EQ(d.Uninstaller, folder.path() / "bin/unInstall.exe");
  EXPECT_EQ(d.Payload, base / "files");
  EXPECT_EQ(d.Compression, common::Compression::Zlib(4));
  EXPECT_EQ(d.Components, (std::vector<std::string>{"bin/a.dll", "bin/b.dll"}));
  // Each page has a fixed slot: first is 0 and message is 4. A page the file does not name leaves
  // its slot empty instead of moving the later ones up.
  EXPECT_EQ(d.Backgrounds[0], base / "art/first.jpg");
  EXPECT_FALSE(d.Backgrounds[1]);
  EXPECT_EQ(d.Backgrounds[4], base / "art/message.jpg");
  ASSERT_EQ(d.Shortcuts.size(), 2u);
  EXPECT_EQ(d.Shortcuts[0].Target, "bin/demo.exe");
  EXPECT_EQ(d.Shortcuts[0].Icon, base / "art/demo.ico");
  EXPECT_EQ(d.Shortcuts[1].Name, "Home page");
  EXPECT_EQ(d.Shortcuts[1].Url, "https://example.invalid/");
  EXPECT_FALSE(d.Shortcuts[1].Icon);
}

TEST(ProductDescription, DefaultsForOptionalKeys) {
  ScratchFolder folder;
  // These three keys alone make an accepted description; everything checked below is filled in by
  // the reader.
  test::WriteText(folder / "p.toml", "launch = 'a.exe'\ndefault_dir = 'C:\\A'\npayload = 'p'\n");
  const ProductDescription d = ReadProductDescription(folder / "p.toml");
  EXPECT_EQ(d.Title, "");
  EXPECT_EQ(d.Language, 1);
  EXPECT_EQ(d.CodePage, 936u);
  EXPECT_TRUE(d.StartMenuShortcuts);
  EXPECT_TRUE(d.DesktopShortcuts);
  EXPECT_FALSE(d.RequiredBytes);  // auto
  EXPECT_EQ(d.Compression, common::Compression::Zlib(common::kDefaultCompressionLevel));
  EXPECT_TRUE(d.Shortcuts.empty());
  EXPECT_TRUE(d.Components.empty());
}

TEST(ProductDescription, RegistrationTakesItsNameFromTheTitleUnlessGiven) {
  // The plain keys have to come before any table, because TOML assigns a key that follows a
  // [registration] header to that table.
  const std::string required =
      "title = '\xE6\xBC\x94\xE7\xA4\xBA'\nlaunch = 'a.exe'\ndefault_dir = 'C:\\A'\npayload = "
      "'p'\n";
  ScratchFolder folder;
  test::WriteText(folder / "p.toml", required + R"(
[registration]
id = "Kestro.Demo_2-x"
version = "2.1.0-beta"
publisher = "Kestro"
url = "https://example.invalid/"
contact = "support@example.invalid"
copyright = "(c) 2026 Kestro"
)");
  const ProductDescription d = ReadProductDescription(folder / "p.toml");
  // Checked with ASSERT because the lines below dereference it.
  ASSERT_TRUE(d.Registration);
  EXPECT_EQ(d.Registration->Id, "Kestro.Demo_2-x");
  EXPECT_EQ(d.Registration->Name, "\xE6\xBC\x94\xE7\xA4\xBA");
  EXPECT_EQ(d.Registration->Version, "2.1.0-beta");
  EXPECT_EQ(d.Registration->Publisher, "Kestro");
  EXPECT_EQ(d.Registration->Url, "https://example.invalid/");
  EXPECT_EQ(d.Registration->Contact, "support@example.invalid");
  EXPECT_EQ(d.Registration->Copyright, "(c) 2026 Kestro");

  test::WriteText(folder / "p.toml", required +
                                         "[registration]\nid = 'D'\nname = 'Demo'\nversion = '1'\n"
                                         "publisher = 'K'\n");
  const ProductDescription named = ReadProductDescription(folder / "p.toml");
  ASSERT_TRUE(named.Registration);
  EXPECT_EQ(named.Registration->Name, "Demo");
  EXPECT_EQ(named.Registration->Url, "");
  EXPECT_EQ(named.Registration->Copyright, "");

  // A title alone does not create a registration; the table has to be there.
  test::WriteText(folder / "p.toml", required);
  EXPECT_FALSE(ReadProductDescription(folder / "p.toml").Registration);
}

TEST(ProductDescription, FormErrorsNameTheFileAndTheKey) {
  const std::string required = "launch = 'a.exe'\ndefault_dir = 'C:\\A'\npayload = 'p'\n";
  // The doubled backslashes in the last cases put an escape such as \t into the TOML text, which
  // the parser turns into the real character. The file is therefore well-formed, and the refusal
  // has to come from the check of the value.
  const struct {
    const char* Label;
    std::string Text;
    // Only a part of the message, so the rest of the wording may change. Shortcuts are counted
    // from one in it: shortcuts[1] is the first.
    const char* Expected;
  } cases[] = {
      {"not TOML", "launch = ", "p.toml:1:"},
      {"unknown key", required + "titel = 'x'\n", "p.toml:4: titel: unknown key"},
      {"missing payload", "launch = 'a.exe'\ndefault_dir = 'C:\\A'\n", "payload: is required"},
      {"wrong type", required + "title = 3\n", "title: must be a string"},
      {"unknown language", required + "language = 'fr'\n", "language: must be"},
      {"compression out of range", required + "compression = 13\n", "compression: 13 is outside"},
      {"required space text", required + "required_space = 'lots'\n", "required_space"},
      {"unknown page", required + "[backgrounds]\nlogin = 'a.jpg'\n", "backgrounds.login"},
      {"shortcut with target and url",
       required + "[[shortcuts]]\ntarget = 'a.exe'\nurl = 'https://x.invalid/'\n",
       "exactly one of target"},
      {"url shortcut without name", required + "[[shortcuts]]\nurl = 'https://x.invalid/'\n",
       "shortcuts[1].name: is required"},
      {"components not strings", required + "components = [1]\n", "components: must be"},
      {"unknown texts language", required + "[texts.fr]\nsuccess = 'Fini'\n",
       "p.toml:4: texts.fr: unknown language; the languages are en, zh-CN and zh-TW"},
      {"unknown role", required + "[texts.en]\nsuccess = 'Done'\nsucess = 'Done'\n",
       "p.toml:6: [texts.en] sucess: unknown role; the roles are licence_agreement, licence_link"},
      {"a message holding a folder", required + "[texts.en]\nnot_empty = 'x'\n",
       "[texts.en] not_empty: unknown role"},
      {"texts not a table", required + "texts = 'en'\n", "p.toml:4: texts: must be a table"},
      {"language not a table", required + "[texts]\nen = 'x'\n",
       "p.toml:5: texts.en: must be a table of role"},
      {"text not a string", required + "[texts.zh-CN]\nhint = 1\n",
       "p.toml:5: [texts.zh-CN] hint: must be a string"},
      {"empty", required + "[texts.en]\nhint = ''\n",
       "p.toml:5: [texts.en] hint: is empty; leave the key out for the built-in text"},
      {"control character", required + "[texts.en]\nerror_caption = \"A\\tB\"\n",
       "[texts.en] error_caption: holds a control character"},
      {"line end in a label", required + "[texts.en]\nsuccess = \"A\\nB\"\n",
       "[texts.en] success: holds a control character; this label shows one line"},
      {"carriage return in a message", required + "[texts.en]\ninvalid_destination = \"A\\rB\"\n",
       "[texts.en] invalid_destination: holds a control character; only \"\\n\" may end a line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    ScratchFolder folder;
    test::WriteText(folder / "p.toml", c.Text);
    try {
      ReadProductDescription(folder / "p.toml");
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find(c.Expected), std::string::npos) << error.what();
    }
  }
}

TEST(ProductDescription, TextsAreReadByLanguageAndRole) {
  // No file is written: the second argument below is just a name. The two tables give three
  // entries, two for en and one for zh-TW.
  const std::string text =
      "launch = 'a.exe'\ndefault_dir = 'C:\\A'\npayload = 'p'\n"
      "[texts.en]\nsuccess = 'Installation complete'\n"
      "invalid_destination = \"Line 1\\nLine 2\"\n"
      "[texts.zh-TW]\nhint = '\xE6\x8F\x90\xE7\xA4\xBA'\n";
  const ProductDescription d = ReadProductDescriptionText(text, "p.toml");
  ASSERT_EQ(d.Texts.size(), 3u);
  // Searches by language and role, so the test does not depend on the order of the entries. The
  // fallback text is not empty, which keeps a missing entry apart from an empty one.
  const auto find = [&](int language, common::TextRole role) -> std::string {
    for (const TextDescription& t : d.Texts) {
      if (t.Language == language && t.Role == role)
        return t.Text;
    }
    return "(none)";
  };
  EXPECT_EQ(find(0, common::TextRole::InstallationSucceeded), "Installation complete");
  // The escape in the TOML string has become a real line end, which this role may hold although
  // the one-line labels may not.
  EXPECT_EQ(find(0, common::TextRole::InvalidDestination), "Line 1\nLine 2");
  EXPECT_EQ(find(2, common::TextRole::Hint), "\xE6\x8F\x90\xE7\xA4\xBA");
  EXPECT_TRUE(
      ReadProductDescriptionText("launch = 'a'\ndefault_dir = 'C:\\A'\npayload = 'p'\n", "p.toml")
          .Texts.empty());
}

}  // namespace
}  // namespace setupkit
