/*
 * Turns what was read from an installed Wine prefix into findings, then writes those findings out
 * as text or JSON. The checks share no state: each takes its expectations and observations as
 * arguments and returns its own vector, which is empty when all agrees. File contents are read
 * from disk here, while the manifest, the registry listing and the prefix changes come in as text
 * already read. The two report functions take a finished report and judge success by one thing,
 * whether its list of findings is empty.
 */
#include "tools/setupkit/commands/test_findings.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include "common/format/installer_layout.h"
#include "common/format/manifest_list.h"
#include "tools/setupkit/commands/json_writer.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/system/file_io.h"
#include "tools/setupkit/system/sha256.h"
#include "tools/setupkit/system/utf8_path.h"

namespace setupkit {
namespace fs = std::filesystem;
namespace {

// Size and digest go together so that a report tells a file of the wrong length from one of equal
// length with other content.
std::string SizeAndDigest(common::ByteView bytes) {
  return std::to_string(bytes.size()) + " bytes, SHA-256 " + Sha256Hex(bytes);
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values other than EOF, so bytes above 0x7F go through
  // unsigned char first. One byte in gives one byte out, and KeyValues relies on that when it cuts
  // a line to the length of its lowered head.
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The data of a value line of regedit's export ("name"=data), unescaped for a string.
std::string ValueData(std::string_view data) {
  // Unquoted data comes back unchanged, so a number is compared in its listed spelling, such as
  // dword:00000001. The size test keeps a lone quote from counting as both the opening and the
  // closing one.
  if (data.size() < 2 || data.front() != '"' || data.back() != '"')
    return std::string(data);  // dword:..., hex:...
  std::string out;
  // The bounds leave out the two outer quotes. For "a\"b" (six characters) the backslash at index
  // 2 is skipped, the quote at 3 is copied, and the result is a"b.
  for (std::size_t i = 1; i + 1 < data.size(); ++i) {
    // A backslash directly before the closing quote has nothing to escape and is kept as it
    // stands.
    if (data[i] == '\\' && i + 2 < data.size())
      ++i;
    out += data[i];
  }
  return out;
}

// The values of `key` (regedit's spelling, compared without case) in a registry listing, by name
// ("@" for the default value); nothing when the key is not there.
std::optional<std::map<std::string, std::string>> KeyValues(std::string_view registry,
                                                            const std::string& key) {
  // The closing bracket is part of the head, so a subkey such as [key\sub] does not match when
  // [key] is wanted.
  const std::string head = "[" + Lower(key) + "]";
  std::optional<std::map<std::string, std::string>> values;
  std::size_t start = 0;
  while (start < registry.size()) {
    std::size_t end = registry.find('\n', start);
    if (end == std::string_view::npos)
      end = registry.size();
    const std::string_view line = registry.substr(start, end - start);
    // After a last line without a newline this is one past the size, which ends the loop.
    start = end + 1;
    if (line.size() < head.size() || Lower(line.substr(0, head.size())) != head)
      continue;
    // The map is made as soon as a line of the key is seen, even one without a value. That lets
    // the caller tell a key with no values (empty map) from no key at all (nullopt).
    if (!values)
      values.emplace();
    std::string_view rest = line.substr(head.size());
    if (rest.empty() || rest.front() != ' ')
      continue;
    rest.remove_prefix(1);
    // "name"=data: the name ends at the first quote not escaped by a backslash.
    std::string name;
    std::size_t at = 0;
    if (!rest.empty() && rest.front() == '@') {
      name = "@";
      at = 1;
    } else if (!rest.empty() && rest.front() == '"') {
      // A backslash is dropped and the character after it is taken as part of the name, so an
      // escaped quote does not end it. The test inside the loop guards against a backslash that
      // ends the line.
      for (at = 1; at < rest.size() && rest[at] != '"'; ++at) {
        if (rest[at] == '\\')
          ++at;
        if (at < rest.size())
          name += rest[at];
      }
      // Steps over the closing quote. In "ab"="x" the loop stops at index 3, this moves to the
      // equals sign at 4, and the data starts at 5. A name that never closes leaves the position
      // past the end, and the line adds no value.
      ++at;
    }
    if (at < rest.size() && rest[at] == '=')
      (*values)[name] = ValueData(rest.substr(at + 1));
  }
  return values;
}

// Returns the line at `start` without its newline and moves `start` behind that newline. `start`
// must not exceed the size of the text, as substr would throw; callers loop only while it is
// smaller.
std::string_view Lines(std::string_view text, std::size_t& start) {
  std::size_t end = text.find('\n', start);
  if (end == std::string_view::npos)
    end = text.size();
  const std::string_view line = text.substr(start, end - start);
  start = end + 1;
  return line;
}

}  // namespace

// Gives at most one finding per file, in the order of `files`. Files in the folder that are not
// expected are not reported.
std::vector<Finding> CheckInstalledFiles(const std::vector<ExpectedFile>& files,
                                         const fs::path& folder) {
  std::vector<Finding> findings;
  for (const ExpectedFile& file : files) {
    const fs::path path = folder / PathFromUtf8(file.Path);
    std::error_code error;
    const auto status = fs::status(path, error);
    // An error while asking for the status, such as a denied folder, leaves the type unknown.
    // exists() is false for that too, so it is reported as missing.
    if (!fs::exists(status)) {
      findings.push_back({kFileFinding, file.Path, SizeAndDigest(file.Bytes), "missing"});
      continue;
    }
    // Tested before reading, so that a directory at the path becomes a finding and is never handed
    // to ReadWholeFile.
    if (!fs::is_regular_file(status)) {
      findings.push_back({kFileFinding, file.Path, SizeAndDigest(file.Bytes), "not a file"});
      continue;
    }
    const common::Bytes installed = ReadWholeFile(path);
    if (!std::ranges::equal(installed, file.Bytes))
      findings.push_back(
          {kFileFinding, file.Path, SizeAndDigest(file.Bytes), SizeAndDigest(installed)});
  }
  return findings;
}

std::vector<Finding> CheckManifestLists(const std::vector<ManifestEntry>& expected,
                                        std::string_view manifest) {
  const std::vector<std::string> listed = common::ParseManifestList(manifest);
  // Entries are matched as raw bytes of the code page, with case; the UTF-8 form serves only the
  // report. Order, repeats and additional lines in the manifest make no finding.
  const std::set<std::string> entries(listed.begin(), listed.end());
  std::vector<Finding> findings;
  for (const ManifestEntry& entry : expected) {
    if (!entries.contains(entry.Bytes))
      findings.push_back(
          {kManifestFinding, common::kInstalledFilesManifest, "lists " + entry.Shown, "does not"});
  }
  return findings;
}

std::vector<Finding> CheckRegistration(const common::AppRegistration& registration,
                                       const std::string& folder, const std::string& launch,
                                       std::string_view registry) {
  const std::string below = "Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + registration.Id;
  const std::string wow64Key = "HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\" + below;
  const std::string plainKey = "HKEY_LOCAL_MACHINE\\Software\\" + below;
  // The Wow6432Node key is tried first and the plain one only when it is absent. `key` ends as the
  // one that matched, so that the findings name the place where the values were read.
  std::string key = wow64Key;
  auto values = KeyValues(registry, key);
  if (!values) {
    key = plainKey;
    values = KeyValues(registry, key);
  }
  if (!values)
    return {{kRegistrationFinding, wow64Key, "the installed-apps entry", "no such key"}};

  // `folder` must come without a trailing backslash, as one is added here. `launch` brings its
  // own: C:\App and \bin\run.exe give C:\App\bin\run.exe as the icon.
  const std::string uninstaller = folder + "\\" + common::kUninstallerFile;
  std::vector<std::pair<std::string, std::string>> expected{
      {"DisplayName", registration.Name},
      {"DisplayVersion", registration.Version},
      {"Publisher", registration.Publisher},
      {"InstallLocation", folder},
      {"UninstallString", "\"" + uninstaller + "\""},
      {"QuietUninstallString", "\"" + uninstaller + "\" /S"},
      {"DisplayIcon", launch.empty() ? uninstaller : folder + launch},
      {"NoModify", "dword:00000001"},
      {"NoRepair", "dword:00000001"},
  };
  // An empty URL or contact adds no expectation, so such a value in the registry goes unreported,
  // like any other name outside this list.
  if (!registration.Url.empty())
    expected.emplace_back("URLInfoAbout", registration.Url);
  if (!registration.Contact.empty())
    expected.emplace_back("HelpLink", registration.Contact);
  std::vector<Finding> findings;
  // Names and values are compared exactly, with case, although the key itself was found without
  // regard to it.
  for (const auto& [name, value] : expected) {
    const auto found = values->find(name);
    if (found == values->end())
      findings.push_back({kRegistrationFinding, key + " " + name, value, "no such value"});
    else if (found->second != value)
      findings.push_back({kRegistrationFinding, key + " " + name, value, found->second});
  }
  return findings;
}

// Each line becomes one finding and lines are not paired: an old value with '-' and its new form
// with '+' give a lost and a left finding.
std::vector<Finding> PrefixChangeFindings(std::string_view changes) {
  std::vector<Finding> findings;
  std::size_t start = 0;
  while (start < changes.size()) {
    const std::string_view line = Lines(changes, start);
    // The shortest valid line is a sign, a space and one character. This guarantees that `entry`
    // below is not empty, so front() is defined. An empty line is rejected as well.
    if (line.size() < 3 || (line[0] != '+' && line[0] != '-') || line[1] != ' ')
      throw InputError("the prefix comparison printed an unexpected line: " + std::string(line));
    const bool added = line[0] == '+';
    const std::string_view entry = line.substr(2);
    if (entry.front() != '[') {
      findings.push_back({added ? kLeftFileFinding : kLostFileFinding, std::string(entry),
                          added ? "absent" : "present", added ? "present" : "absent"});
      continue;
    }
    // "[key]" alone, or "[key] value": the key is the subject, the value what is (or was) there.
    const std::size_t close = entry.find("] ");
    // For "+ [K] "n"="v"" the subject is [K], expected is absent and found is "n"="v". The cut
    // keeps the closing bracket and drops the space behind it.
    const std::string key(close == std::string_view::npos ? entry : entry.substr(0, close + 1));
    const std::string value(close == std::string_view::npos ? "the key" : entry.substr(close + 2));
    findings.push_back({added ? kLeftRegistryFinding : kLostRegistryFinding, key,
                        added ? "absent" : value, added ? value : "absent"});
  }
  return findings;
}

std::string ReportText(const TestReport& report) {
  std::string out = report.Installer + "\n\nchecked\n";
  for (const std::string& line : report.Checked)
    out += "  " + line + "\n";
  // Only the findings decide this; an empty list of checks would still read as all holding.
  if (report.Findings.empty())
    return out + "\nall holds\n";
  out += "\nfindings (" + std::to_string(report.Findings.size()) + ")\n";
  for (const Finding& f : report.Findings) {
    out += "  " + f.Kind + ": " + f.Subject + "\n    expected: " + f.Expected +
           "\n    found:    " + f.Actual + "\n";
  }
  return out;
}

// Both arrays are written even when empty, so a reader can count on the same keys in a passed and
// a failed report.
std::string ReportJson(const TestReport& report) {
  JsonWriter json;
  json.BeginObject().Key("installer").String(report.Installer);
  json.Key("passed").Boolean(report.Findings.empty());
  json.Key("checked").BeginArray();
  for (const std::string& line : report.Checked)
    json.String(line);
  json.EndArray().Key("findings").BeginArray();
  for (const Finding& f : report.Findings) {
    json.BeginObject().Key("kind").String(f.Kind).Key("subject").String(f.Subject);
    json.Key("expected").String(f.Expected).Key("actual").String(f.Actual).EndObject();
  }
  json.EndArray().EndObject();
  return json.text() + "\n";
}

}  // namespace setupkit
