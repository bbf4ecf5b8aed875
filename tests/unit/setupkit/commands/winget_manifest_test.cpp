/*
 * Builds small installers with setupkit itself and checks the winget YAML written for them against
 * readers that share no code with the writer. `RegisteredProduct` makes the installer in its
 * scratch folder, `ParsedManifest` passes its YAML through Python and returns a flat map of paths
 * to values, and the tests compare that map with the schema's keys, the exit code table and the
 * installer's own command line parser. Tests needing an unusual installer rewrite it with
 * `ChangeResources` first, since the YAML and its hash are made from the file's bytes as they
 * stand when `ParsedManifest` reads them. The last test calls the command directly and checks its
 * error messages.
 */
#include "tools/setupkit/commands/winget_manifest.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "common/format/extra_record.h"
#include "common/run/command_line.h"
#include "common/run/exit_codes.h"
#include "tests/unit/setupkit/test_files.h"
#include "tools/setupkit/commands/commands.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/installer/installer_resources.h"
#include "tools/setupkit/pe/pe_image.h"
#include "tools/setupkit/pe/pe_resource_writer.h"
#include "tools/setupkit/system/sha256.h"
#include "tools/setupkit/system/tool_process.h"

namespace setupkit {
namespace {

namespace fs = std::filesystem;

// Python's YAML reader turns the document into one line per scalar: its path of keys and list
// indexes, then "s" and the string's UTF-8 bytes in hexadecimal, or "i" and the number. Last, the
// file's SHA-256 by Python's hashlib.
constexpr char kFlatten[] = R"(
import hashlib, sys, yaml
def walk(node, path):
    if isinstance(node, dict):
        for key, value in node.items():
            walk(value, path + [str(key)])
    elif isinstance(node, list):
        for index, value in enumerate(node):
            walk(value, path + [str(index)])
    elif isinstance(node, bool) or not isinstance(node, (str, int)):
        raise SystemExit('unexpected scalar %r at %s' % (node, '.'.join(path)))
    elif isinstance(node, str):
        print('.'.join(path), 's' + node.encode('utf-8').hex())
    else:
        print('.'.join(path), 'i' + str(node))
walk(yaml.safe_load(open(sys.argv[1], encoding='utf-8')), [])
print('sha256', 's' + hashlib.sha256(open(sys.argv[2], 'rb').read()).hexdigest().upper().encode().hex())
)";

// Undoes the hexadecimal that kFlatten prints, which keeps line breaks and blanks inside a value
// from splitting the line-based output.
std::string FromHex(const std::string& hex) {
  std::string out;
  // Takes two digits at a time: "4b6f" gives 0x4B and 0x6F, "Ko". An empty string gives an empty
  // result, and a single digit left at the end is not read.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// The YAML of `installer` as Python's YAML reader sees it: path -> value ("112" for numbers).
std::map<std::string, std::string> ParsedManifest(const fs::path& installer,
                                                  const test::ScratchFolder& folder) {
  // One read serves both the YAML and its SHA-256, while the script hashes the file on disk by
  // itself, so the two hashes are computed independently.
  const common::Bytes bytes = test::ReadBytes(installer);
  const std::string yaml =
      WingetInstallerYaml(InstallerFile(bytes, installer.string()), Sha256Hex(bytes));
  test::WriteText(folder / "manifest.yaml", yaml);
  const fs::path log = folder / "flattened.txt";
  // Under `-c` the script's sys.argv[1] is the YAML file and sys.argv[2] the installer, so the
  // order of these two arguments matters. python3 needs its yaml module.
  const int status = RunTool(
      {"python3", "-c", kFlatten, (folder / "manifest.yaml").string(), installer.string()}, log);
  // Read before the status is looked at, so that the exception below can carry what the script
  // printed.
  const std::string flattened = test::AsString(test::ReadBytes(log));
  if (status != 0)
    throw std::runtime_error("python3 cannot read the YAML:\n" + flattened + "\n" + yaml);
  std::map<std::string, std::string> out;
  std::size_t at = 0;
  while (at < flattened.size()) {
    const std::size_t end = flattened.find('\n', at);
    const std::string line = flattened.substr(at, end - at);
    // Steps past the line break, or to the end of the text when the last line has none, which ends
    // the loop.
    at = end == std::string::npos ? flattened.size() : end + 1;
    // The first blank ends the path: hexadecimal and numbers hold none, and neither do the schema
    // keys that the tests accept.
    const std::size_t blank = line.find(' ');
    const std::string value = line.substr(blank + 1);
    // The type letter is dropped in both cases: "i112" becomes "112", "s4b" becomes "K", and a
    // bare "s" an empty string.
    out[line.substr(0, blank)] = value[0] == 's' ? FromHex(value.substr(1)) : value.substr(1);
  }
  return out;
}

// A product with a registration whose texts need quoting in YAML.
class RegisteredProduct {
 public:
  // Writes a one-file payload and a product.toml, then runs the real build. Passing false leaves
  // the registration table out, for the test that expects no AppsAndFeaturesEntries.
  explicit RegisteredProduct(bool registration = true) {
    test::WriteText(root_ / "payload/app.txt", "app");
    std::string description =
        "title = 'Demo'\nlaunch = 'app.txt'\ndefault_dir = 'C:\\Demo'\npayload = 'payload'\n";
    if (registration) {
      // Single quotes make TOML take backslashes and double quotes literally. The name opens with
      // a double quote and holds a backslash, a `#` and two Chinese characters in UTF-8; the
      // publisher holds a colon followed by a blank, which unquoted YAML would read as a mapping.
      description +=
          "[registration]\nid = 'Kestro.Demo'\nname = '\"Quoted\" \\ #: \xE6\xBC\x94\xE7\xA4\xBA'\n"
          "version = '2.1.0-beta'\npublisher = 'Kestro: - [x]'\n";
    }
    test::WriteText(root_ / "product.toml", description);
    // The fields are filled by position, so their order must follow BuildOptions. The same 32-bit
    // stub is given twice, and the x86 architecture expected below goes with it.
    const BuildOptions options{root_ / "product.toml", root_ / "setup.exe", test::kStub32,
                               test::kStub32,          root_ / "bin",       {}};
    // Throwing from the constructor stops the test here, before it reads an installer that was not
    // built.
    if (RunBuild(options) != kExitSuccess)
      throw std::runtime_error("the build failed");
  }
  fs::path installer() const { return root_ / "setup.exe"; }
  const test::ScratchFolder& root() const { return root_; }

 private:
  // Owns the folder that holds the product's files. Tests also put their own files there, so the
  // product must outlive the paths taken from it.
  test::ScratchFolder root_;
};

// What winget's installer manifest schema (1.10) allows of the keys written.
const std::set<std::string> kReturnResponses = {"packageInUse",
                                                "packageInUseByApplication",
                                                "installInProgress",
                                                "fileInUse",
                                                "missingDependency",
                                                "diskFull",
                                                "insufficientMemory",
                                                "invalidParameter",
                                                "noNetwork",
                                                "contactSupport",
                                                "rebootRequiredToFinish",
                                                "rebootRequiredForInstall",
                                                "rebootInitiated",
                                                "cancelledByUser",
                                                "alreadyInstalled",
                                                "downgrade",
                                                "blockedByPolicy",
                                                "systemNotSupported",
                                                "custom"};
// Kept by hand: a key newly written to the YAML fails `ExpectSchemaKeys` until it is added to the
// set for its level.
const std::set<std::string> kInstallerKeys = {
    "Architecture",      "InstallerType",        "Scope",
    "InstallerSha256",   "ElevationRequirement", "InstallModes",
    "InstallerSwitches", "ExpectedReturnCodes",  "AppsAndFeaturesEntries"};
const std::set<std::string> kSwitchKeys = {"Silent", "SilentWithProgress", "InstallLocation",
                                           "Log"};
const std::set<std::string> kReturnCodeKeys = {"InstallerReturnCode", "ReturnResponse"};
const std::set<std::string> kEntryKeys = {"DisplayName", "DisplayVersion", "Publisher",
                                          "ProductCode"};

// Each path's keys are ones the schema has in that place.
void ExpectSchemaKeys(const std::map<std::string, std::string>& manifest) {
  for (const auto& [path, value] : manifest) {
    // This entry is the script's own last line, not a path of the YAML.
    if (path == "sha256")
      continue;
    std::vector<std::string> parts;
    // Splits at the dots. "Installers.0.Scope" has dots at 10 and 12 and size 18, so `at` goes 0,
    // 11, 13, 19; the last part ends at the size, and 19 ends the loop.
    for (std::size_t at = 0; at <= path.size();) {
      const std::size_t dot = std::min(path.find('.', at), path.size());
      parts.push_back(path.substr(at, dot - at));
      at = dot + 1;
    }
    // Guards the indexing below. A failure leaves this function only; the calling test goes on.
    ASSERT_GE(parts.size(), 3u) << path;
    EXPECT_EQ(parts[0], "Installers") << path;
    // Just one installer entry is accepted, so any other index fails.
    EXPECT_EQ(parts[1], "0") << path;
    EXPECT_TRUE(kInstallerKeys.contains(parts[2])) << path;
    // Null for keys such as Scope or InstallModes, which have no named keys beneath them to check.
    const std::set<std::string>* inner = parts[2] == "InstallerSwitches"        ? &kSwitchKeys
                                         : parts[2] == "ExpectedReturnCodes"    ? &kReturnCodeKeys
                                         : parts[2] == "AppsAndFeaturesEntries" ? &kEntryKeys
                                                                                : nullptr;
    if (inner != nullptr) {
      // InstallerSwitches is a mapping, so its key is part 3, as in
      // "Installers.0.InstallerSwitches.Log". The other two are lists, whose index takes part 3
      // and moves the key to part 4, as in "Installers.0.ExpectedReturnCodes.0.ReturnResponse". A
      // shorter path makes `at` throw.
      EXPECT_TRUE(inner->contains(parts.at(parts[2] == "InstallerSwitches" ? 3 : 4))) << path;
    }
  }
}

TEST(WingetManifest, ReadsAsYamlAndAgreesWithTheInstaller) {
  const RegisteredProduct product;
  const auto manifest = ParsedManifest(product.installer(), product.root());
  ExpectSchemaKeys(manifest);
  const std::string item = "Installers.0.";
  EXPECT_EQ(manifest.at(item + "Architecture"), "x86");
  EXPECT_EQ(manifest.at(item + "InstallerType"), "exe");
  EXPECT_EQ(manifest.at(item + "Scope"), "machine");
  EXPECT_EQ(manifest.at(item + "InstallerSha256"), manifest.at("sha256"));
  // The test stub's manifest asks for administrators' rights.
  EXPECT_EQ(manifest.at(item + "ElevationRequirement"), "elevatesSelf");
  EXPECT_EQ(manifest.at(item + "InstallModes.0"), "interactive");
  EXPECT_EQ(manifest.at(item + "InstallModes.1"), "silent");
  EXPECT_EQ(manifest.at(item + "InstallModes.2"), "silentWithProgress");
  // With the three lookups above, this fixes the list at exactly three modes.
  EXPECT_FALSE(manifest.contains(item + "InstallModes.3"));

  EXPECT_EQ(manifest.at(item + "AppsAndFeaturesEntries.0.DisplayName"),
            "\"Quoted\" \\ #: \xE6\xBC\x94\xE7\xA4\xBA");
  EXPECT_EQ(manifest.at(item + "AppsAndFeaturesEntries.0.DisplayVersion"), "2.1.0-beta");
  EXPECT_EQ(manifest.at(item + "AppsAndFeaturesEntries.0.Publisher"), "Kestro: - [x]");
  EXPECT_EQ(manifest.at(item + "AppsAndFeaturesEntries.0.ProductCode"), "Kestro.Demo");

  // Every exit code of the installer but success, with its winget name, and nothing else.
  std::map<std::string, std::string> expected;
  // The expectation comes from the program's own table, so an installer exit code added there must
  // also reach the YAML.
  for (const common::ExitCodeInfo& info : common::ExitCodeTable()) {
    if (info.Installer && info.Code != common::ExitCode::Success)
      expected[std::to_string(common::ToInt(info.Code))] = std::string(info.WingetResponse);
  }
  std::map<std::string, std::string> written;
  // The number of rows is not known beforehand, so rows are read from 0 until an index has no
  // return code.
  for (std::size_t i = 0;; ++i) {
    const std::string row = item + "ExpectedReturnCodes." + std::to_string(i) + ".";
    if (!manifest.contains(row + "InstallerReturnCode"))
      break;
    const std::string response = manifest.at(row + "ReturnResponse");
    EXPECT_TRUE(kReturnResponses.contains(response)) << response;
    written[manifest.at(row + "InstallerReturnCode")] = response;
  }
  // Comparing whole maps catches a missing code, an extra one and a wrong response alike.
  EXPECT_EQ(written, expected);
}

// The switches as winget puts them together: the mode's, the log's, and the location's last,
// with its tokens replaced by paths holding blanks. The installer's own parser must read each
// line as meant.
TEST(WingetManifest, SwitchesAreTheInstallersAsWingetCombinesThem) {
  const RegisteredProduct product(false);
  const auto manifest = ParsedManifest(product.installer(), product.root());
  const std::string switches = "Installers.0.InstallerSwitches.";
  const std::string log = "C:\\Users\\Jo Doe\\AppData\\Local\\Temp\\WinGet\\setup.log";
  const std::string folder = "C:\\Program Files\\Demo Dir";
  // Puts the path in as it is, without adding quotes, so any quoting the parser needs for the
  // blanks must already be in the manifest's text. A missing token is recorded as a failure and
  // the text comes back unchanged.
  const auto replaced = [](std::string text, const std::string& token, const std::string& value) {
    const std::size_t at = text.find(token);
    EXPECT_NE(at, std::string::npos) << text;
    return at == std::string::npos ? text : text.replace(at, token.size(), value);
  };
  for (const char* mode : {"Silent", "SilentWithProgress"}) {
    SCOPED_TRACE(mode);
    const std::string line =
        manifest.at(switches + mode) + " " +
        replaced(manifest.at(switches + "Log"), "<LOGPATH>", log) + " " +
        replaced(manifest.at(switches + "InstallLocation"), "<INSTALLPATH>", folder);
    // The line holds switches only, with no program name in front.
    const common::CommandLineParse parse =
        common::ParseCommandLine(line, common::kInstallerSwitches);
    // Must stop the test on failure, because the lines below dereference `parse.Line`.
    ASSERT_TRUE(parse.Line) << line << ": " << parse.Error;
    // Together with the next check: each mode must set its own flag and leave the other unset.
    EXPECT_EQ(parse.Line->Silent, std::string(mode) == "Silent");
    EXPECT_EQ(parse.Line->Passive, std::string(mode) == "SilentWithProgress");
    EXPECT_EQ(parse.Line->LogPath, log);
    EXPECT_EQ(parse.Line->Destination, folder);
  }
  EXPECT_FALSE(manifest.contains("Installers.0.AppsAndFeaturesEntries.0.DisplayName"));
}

// Rewrites the resources of a built installer through `change`.
template <typename Change>
void ChangeResources(const fs::path& installer, Change change) {
  // The file is read in full before it is written back to the same path. The image is kept because
  // the new file is made from it and the changed list.
  const PeImage image(test::ReadBytes(installer), installer.string());
  ResourceList resources = ReadResources(image);
  change(resources);
  test::WriteBytes(installer, ReplaceResourceSection(image, resources));
}

// Texts the extra record may hold but YAML cannot show as they are come out escaped and read back
// the same.
TEST(WingetManifest, TextsThatYamlCannotShowAreEscaped) {
  const RegisteredProduct product;
  // Holds a tab, the control bytes 0x01 and 0x7F, the line breaks U+0085 and U+2028, the byte
  // order mark U+FEFF, and U+1F600, which lies beyond the 16-bit range. Raw, some are forbidden in
  // YAML and others may be folded as line breaks.
  const std::string name = "tab\there\x01\x7F \xC2\x85 \xE2\x80\xA8 \xEF\xBB\xBF \xF0\x9F\x98\x80";
  ChangeResources(product.installer(), [&](ResourceList& resources) {
    PayloadResources payload = TakePayload(resources);
    // Written straight into the record, so the name does not pass through product.toml. The rest
    // of the payload goes back as it was built.
    payload.Extra =
        common::WriteExtraRecord({common::AppRegistration{"K", name, "1", "P", "", ""}});
    PutPayload(resources, std::move(payload));
  });
  const auto manifest = ParsedManifest(product.installer(), product.root());
  EXPECT_EQ(manifest.at("Installers.0.AppsAndFeaturesEntries.0.DisplayName"), name);
}

TEST(WingetManifest, NoElevationIsClaimedWithoutTheManifestAskingForIt) {
  const RegisteredProduct product;
  ChangeResources(product.installer(), [](ResourceList& resources) {
    for (Resource& r : resources) {
      if (r.Type.Id == kManifestType) {
        const std::string xml = test::AsString(r.Data);
        const std::string asked = "requireAdministrator";
        std::string changed = xml;
        // If the stub's manifest lacks the text, `find` gives npos and `replace` throws, so the
        // test cannot succeed without having made the change. The new text is 11 bytes shorter,
        // hence the whole data is assigned again.
        changed.replace(xml.find(asked), asked.size(), "asInvoker");
        r.Data.assign(changed.begin(), changed.end());
      }
    }
  });
  const auto manifest = ParsedManifest(product.installer(), product.root());
  EXPECT_FALSE(manifest.contains("Installers.0.ElevationRequirement"));
  // The scope stays "machine" although the requested level changed, so it must not be derived from
  // that level.
  EXPECT_EQ(manifest.at("Installers.0.Scope"), "machine");
}

TEST(WingetManifest, AFileThatIsNoInstallerIsAnErrorNamingIt) {
  const RegisteredProduct product;
  test::WriteText(product.root() / "notes.txt", "no program");
  const fs::path damaged = product.root() / "damaged.exe";
  // Damages a copy, leaving the product's own installer as built.
  fs::copy_file(product.installer(), damaged);
  ChangeResources(damaged, [](ResourceList& resources) {
    PayloadResources payload = TakePayload(resources);
    payload.Extra = common::Bytes{'S', 'K', 'X', '1', 9, 0, 0, 0};
    PutPayload(resources, std::move(payload));
  });
  // Each case gets further than the one before: no executable at all, an executable without the
  // installer's resources, and an installer whose extra record cannot be read.
  const struct {
    fs::path File;
    const char* Expected;
  } cases[] = {
      {product.root() / "notes.txt", "notes.txt: not a usable Windows executable"},
      {test::kStub32, "stub32.exe: not an installer built by setupkit: it has no resource 20004"},
      {damaged, "damaged.exe: resource 20005 (extra record) is damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    try {
      RunWingetManifest(c.File);
      ADD_FAILURE() << "printed";
    } catch (const InputError& error) {
      // Looks for a part of the message, since the expected texts start at the file name and leave
      // out the folder before it.
      EXPECT_NE(std::string(error.what()).find(c.Expected), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace setupkit
