// The inspect command: a report of what an installer holds, as text or JSON.
#include <cstdio>
#include <optional>
#include <string>

#include "common/format/compressed_resource.h"
#include "common/format/stream_codec.h"
#include "common/texts/window_texts.h"
#include "tools/setupkit/commands/commands.h"
#include "tools/setupkit/commands/json_writer.h"
#include "tools/setupkit/input/product_description.h"
#include "tools/setupkit/installer/installer_composition.h"
#include "tools/setupkit/installer/installer_file.h"

namespace setupkit {
namespace {

// Used by the text report, which prints the number beside it, so an unknown language can still be
// told apart.
const char* LanguageName(std::int32_t language) {
  switch (language) {
    case 0:
      return "English";
    case 1:
      return "Simplified Chinese";
    case 2:
      return "Traditional Chinese";
    default:
      return "unknown";
  }
}

// A kind outside the two known ones is shown as unknown instead of failing the report.
const char* ShortcutKindName(std::int32_t kind) {
  return kind == common::kShellLink          ? "link"
         : kind == common::kInternetShortcut ? "url"
                                             : "unknown";
}

// Everything inspect shows, decoded to UTF-8.
struct Inspection {
  // The record as read, with its names still in the installer's code page; DefaultDir and Group
  // below are the decoded forms to print.
  common::SetupConfig Config;
  std::string DefaultDir;
  std::string Group;
  std::string Launch;
  std::string Title;
  struct File {
    std::string Path;
    std::int32_t Size;
  };
  std::vector<File> Files;
  struct Shortcut {
    std::int32_t Kind;
    std::string Target;
    std::string Name;
    // The report shows just the icon's size, so its data is not copied.
    std::size_t IconBytes;
  };
  std::vector<Shortcut> Shortcuts;
  std::vector<std::string> Components;
  // The length of the unpacked package, where CompressedBytes is the length of the resource that
  // stores it.
  std::size_t PackageBytes = 0;
  std::size_t CompressedBytes = 0;
  InstallerComposition Composition;
  // Nothing when the installer has no extra record, or one that registers no app; both printers
  // then leave the section out.
  std::optional<common::AppRegistration> Registration;
  // Not set by Inspect: RunInspect stores it afterwards, since it made the choice. The printers
  // use it to tell which code page was used and why.
  InstallerFile::ChosenCodePage CodePage{};
  std::optional<std::uint32_t> ExcludedFiles;  // nothing: the installer does not state it
  // The vendor's texts, lines ending in "\n" as the description writes them.
  struct Text {
    // Language and Role are views of the key tables that DecodedText looks them up in; Words alone
    // owns its characters.
    std::string_view Language;
    std::string_view Role;
    std::string Words;
  };
  std::vector<Text> Texts;
  // The branding's parts that the installer carries, its texts in UTF-8.
  struct Brand {
    // Each part is optional on its own. A part that is absent is not printed, while one that is
    // present but empty is printed as an empty text.
    std::optional<std::string> MakerFolder;
    std::optional<std::string> WindowTitle;
    std::optional<bool> LicenceTicked;
  };
  std::optional<Brand> Branding;
  std::vector<InstallerFile::CheckedChecksum> Checksums;  // empty: the installer states none
  // The compressed resources present: their codec, stored and stated lengths.
  struct Compressed {
    // The resource's id, from which the printers derive its name.
    std::uint16_t Resource;
    common::Codec Codec;
    std::size_t StoredBytes;
    // What the resource claims to unpack to, read from its first four bytes; nothing is unpacked
    // to confirm it.
    std::size_t Bytes;
  };
  std::vector<Compressed> CompressedResources;
};

// The short words of the JSON report; PrintText has longer wording for the same three cases.
const char* SourceName(InstallerFile::CodePageSource source) {
  switch (source) {
    case InstallerFile::CodePageSource::Option:
      return "option";
    case InstallerFile::CodePageSource::Record:
      return "installer";
    default:
      return "default";
  }
}

// The registration's fields with their names in the report.
std::vector<std::pair<const char*, const std::string*>> RegistrationFields(
    const common::AppRegistration& r) {
  // The pointers lead into `r`, so the list must not outlive it. The names serve as JSON keys and
  // as the labels of the text report, so renaming one changes both.
  return {{"id", &r.Id},           {"name", &r.Name},
          {"version", &r.Version}, {"publisher", &r.Publisher},
          {"url", &r.Url},         {"contact", &r.Contact}};
}

// A text of the extra record in UTF-8, its CR LF line ends as "\n". The reader refused any
// language or role it does not know.
template <typename Decode>
Inspection::Text DecodedText(const common::TextKey& key, const std::string& bytes,
                             const Decode& decode) {
  // The index and the dereference below go unchecked because of what the reader refused earlier; a
  // key from elsewhere would need a check here.
  const std::string_view language = common::kLanguageKeys[key.Language];
  const std::string_view role = common::FactsOf(key.Role)->Key;
  // The label goes into the error message if the bytes do not decode, so that one bad text among
  // many can be found.
  std::string words =
      decode(bytes, "the text " + std::string(role) + " of " + std::string(language));
  // Erasing the CR puts the LF at `at`, and the search goes on from there: in "a\r\nb" the match
  // is at 1, the text becomes "a\nb" and the next search starts at 1. A CR without an LF after it
  // stays.
  for (std::size_t at = words.find("\r\n"); at != std::string::npos; at = words.find("\r\n", at))
    words.erase(at, 1);
  return {language, role, std::move(words)};
}

// Does all the reading and decoding up front, so that the printers only format. `codePage` must be
// the one chosen for this installer, as every name goes through it.
Inspection Inspect(const InstallerFile& installer, const CodePage& codePage) {
  // Puts the installer's name before the field's, so that a decoding error tells which file and
  // which field it concerns.
  const auto decode = [&](std::string_view bytes, const std::string& what) {
    return InstallerFile::Decode(codePage, bytes, installer.name() + ": " + what);
  };
  Inspection out;
  out.Config = installer.Config();
  out.DefaultDir = decode(out.Config.DefaultDir, "the default directory");
  out.Group = decode(out.Config.GroupName, "the group name");
  // The sink that receives the files' data during the walk. The report needs only paths and sizes,
  // which come from the entries in Walked; the test command passes KeptFiles here to keep the
  // data.
  common::SkipFileData files;
  const common::StreamedPackage streamed = installer.ReadPackage(codePage, files);
  const common::Package& package = streamed.Walked;
  out.PackageBytes = streamed.Length;
  out.CompressedBytes = installer.payload().Package->size();
  out.Launch = decode(package.LaunchPath, "the launch path");
  out.Title = decode(package.ProductTitle, "the product title");
  for (const auto& file : package.Files)
    out.Files.push_back({decode(file.RelativePath, "a file path"), file.Size});
  for (const auto& s : package.Shortcuts) {
    out.Shortcuts.push_back({s.Kind, decode(s.Target, "a shortcut target"),
                             decode(s.LinkName, "a shortcut name"), s.Icon.size()});
  }
  for (const auto& component : package.Components)
    out.Components.push_back(decode(component, "a component path"));
  out.Composition = MeasureComposition(installer);
  // The extra record is optional, and so is each part of it. Whatever is absent leaves its field
  // in `out` empty, and the printers skip it.
  if (const auto extra = installer.Extra()) {
    out.Registration = extra->Registration;
    if (extra->CodePage)
      out.ExcludedFiles = extra->CodePage->ExcludedFiles;
    // A record without texts gives an empty map and no turn of the loop. The map value_or returns
    // is a temporary, which the range-for keeps alive until the loop ends.
    for (const auto& [key, text] : extra->Texts.value_or(common::TextOverrides{}))
      out.Texts.push_back(DecodedText(key, text, decode));
    // Copied part by part, because only parts that are present can be decoded.
    if (const auto& brand = extra->Brand) {
      Inspection::Brand shown;
      if (brand->MakerFolder)
        shown.MakerFolder = decode(*brand->MakerFolder, "the branding's maker folder");
      if (brand->WindowTitle)
        shown.WindowTitle = decode(*brand->WindowTitle, "the branding's window title");
      shown.LicenceTicked = brand->LicenceTicked;
      out.Branding = std::move(shown);
    }
  }
  out.Checksums = installer.Checksums();
  const StoredPayload& stored = installer.payload();
  // Pairs each resource id with a pointer to its optional bytes, so that the payload is not
  // copied. The order here is the order in the report.
  for (const auto& [id, resource] : {std::pair{common::kUninstallerResource, &stored.Uninstaller},
                                     std::pair{common::kLicenceResource, &stored.Licence},
                                     std::pair{common::kPackageResource, &stored.Package}}) {
    // `*resource` is the optional and `(*resource)->size()` the length of its bytes. The read
    // below takes four bytes, so a shorter resource must be skipped first.
    if (!*resource || (*resource)->size() < 4)
      continue;  // absent, or too short to state a length: verify names it
    const common::ByteView bytes = **resource;
    // Read as signed, then turned to unsigned before it widens to size_t: four FF bytes read as -1
    // and become 4294967295. Without the cast a length of 2 GiB or more would widen to a far
    // larger number.
    const auto stated = static_cast<std::uint32_t>(
        common::ByteReader(bytes).ReadInt32("the length a compressed resource states"));
    out.CompressedResources.push_back({id, common::ResourceCodec(bytes), bytes.size(), stated});
  }
  return out;
}

// 250 bytes of 1000 give 0.25. A whole of 0 gives 0 instead of a division by zero, which matters
// for lengths that a resource merely states.
double Ratio(std::size_t compressed, std::size_t whole) {
  return whole == 0 ? 0.0 : static_cast<double>(compressed) / static_cast<double>(whole);
}

// A type may be a name or a number. A name is shown as it is, a known number by its word, and any
// other number as digits, so id 99 gives "99".
std::string ResourceType(const ResourceName& type) {
  if (!type.IsId)
    return type.ToString();
  switch (type.Id) {
    case kIconType:
      return "icon";
    case kRcDataType:
      return "rcdata";
    case kGroupIconType:
      return "group_icon";
    case kVersionType:
      return "version";
    case kManifestType:
      return "manifest";
    default:
      return std::to_string(type.Id);
  }
}

// The parts of the size report's flat keys, the stub split into its code and its resources.
std::vector<InstallerPart> DetailedParts(const InstallerComposition& parts) {
  // These names are more than labels: PrintJson makes its keys from them with JsonKey, so a
  // changed word here changes the JSON that scripts read.
  return {{"package", parts.Package},
          {"uninstaller", parts.Uninstaller},
          {"licence", parts.Licence},
          {"configuration", parts.Configuration},
          {"extra record", parts.ExtraRecord},
          {"backgrounds", parts.Backgrounds},
          {"stub resources", parts.StubResources},
          {"signature", parts.Signature},
          {"stub code and headers", parts.StubCode}};
}

// "stub code and headers" -> "stub_code_and_headers"
std::string JsonKey(std::string name) {
  for (char& c : name) {
    if (c == ' ')
      c = '_';
  }
  return name;
}

// The whole document is built in memory and printed by the last statement, so an exception on the
// way leaves no half document on stdout. Each Begin needs its End in the same nesting, and those
// are spread over chained calls, so check the pairs when moving a section.
void PrintJson(const InstallerFile& installer, const Inspection& in) {
  JsonWriter json;
  json.BeginObject().Key("file").String(installer.name());
  json.Key("code_page").Number(in.CodePage.Number);
  json.Key("code_page_from").String(SourceName(in.CodePage.Source));
  // An optional value that is missing has no key at all, rather than a null; a reader of the JSON
  // must test for the key.
  if (in.ExcludedFiles)
    json.Key("excluded_files").Number(static_cast<std::int64_t>(*in.ExcludedFiles));
  const auto& c = in.Config;
  json.Key("config").BeginObject();
  json.Key("language").Number(c.Language).Key("required_bytes").Number(c.RequiredBytes);
  // The flags are given as the raw numbers stored. The text report interprets them and calls only
  // 1 offered.
  json.Key("start_menu_flag").Number(c.StartMenuFlag).Key("desktop_flag").Number(c.DesktopFlag);
  json.Key("background_flags").BeginArray();
  for (auto flag : c.BackgroundFlags)
    json.Number(flag);
  json.EndArray().Key("default_dir").String(in.DefaultDir).Key("group").String(in.Group);
  json.EndObject();
  if (in.Registration) {
    json.Key("registration").BeginObject();
    for (const auto& [name, value] : RegistrationFields(*in.Registration))
      json.Key(name).String(*value);
    json.EndObject();
  }
  if (in.Branding) {
    json.Key("branding").BeginObject();
    if (in.Branding->MakerFolder)
      json.Key("maker_folder").String(*in.Branding->MakerFolder);
    if (in.Branding->WindowTitle)
      json.Key("window_title").String(*in.Branding->WindowTitle);
    if (in.Branding->LicenceTicked)
      json.Key("licence_ticked").Boolean(*in.Branding->LicenceTicked);
    json.EndObject();
  }
  if (!in.Texts.empty()) {
    json.Key("texts").BeginArray();
    for (const auto& t : in.Texts) {
      json.BeginObject().Key("language").String(t.Language);
      json.Key("role").String(t.Role).Key("text").String(t.Words).EndObject();
    }
    json.EndArray();
  }

  // Left out when the installer states no checksums, so that an empty list cannot be taken for a
  // check that passed. The "compressed" array below is written even when empty.
  if (!in.Checksums.empty()) {
    json.Key("checksums").BeginArray();
    for (const auto& checksum : in.Checksums) {
      json.BeginObject().Key("resource").Number(checksum.Stated.Resource);
      json.Key("stored_bytes").Number(static_cast<std::int64_t>(checksum.Stated.StoredSize));
      json.Key("crc32").String(common::Crc32Text(checksum.Stated.Crc32));
      // Mismatch holds a description of the difference, so its absence means that the checksum
      // matches.
      json.Key("matches").Boolean(!checksum.Mismatch).EndObject();
    }
    json.EndArray();
  }

  json.Key("compressed").BeginArray();
  for (const auto& r : in.CompressedResources) {
    json.BeginObject().Key("resource").Number(r.Resource);
    json.Key("name").String(common::PayloadResourceName(r.Resource));
    json.Key("codec").String(std::string(common::CodecName(r.Codec)));
    json.Key("stored_bytes").Number(static_cast<std::int64_t>(r.StoredBytes));
    json.Key("bytes").Number(static_cast<std::int64_t>(r.Bytes));
    json.Key("ratio").Real(Ratio(r.StoredBytes, r.Bytes)).EndObject();
  }
  json.EndArray();

  json.Key("package").BeginObject();
  json.Key("bytes").Number(static_cast<std::int64_t>(in.PackageBytes));
  json.Key("compressed_bytes").Number(static_cast<std::int64_t>(in.CompressedBytes));
  json.Key("ratio").Real(static_cast<double>(in.CompressedBytes) /
                         static_cast<double>(in.PackageBytes));
  json.Key("launch").String(in.Launch).Key("title").String(in.Title);
  json.Key("files").BeginArray();
  for (const auto& f : in.Files)
    json.BeginObject().Key("path").String(f.Path).Key("size").Number(f.Size).EndObject();
  json.EndArray().Key("shortcuts").BeginArray();
  for (const auto& s : in.Shortcuts) {
    json.BeginObject().Key("kind").String(ShortcutKindName(s.Kind));
    json.Key("target").String(s.Target).Key("name").String(s.Name);
    json.Key("icon_bytes").Number(static_cast<std::int64_t>(s.IconBytes)).EndObject();
  }
  json.EndArray().Key("components").BeginArray();
  for (const auto& component : in.Components)
    json.String(component);
  json.EndArray().EndObject();

  const InstallerComposition& parts = in.Composition;
  // JsonWriter is given signed 64-bit numbers for byte counts throughout; this shortens the cast
  // for the many sizes below.
  const auto bytes = [](std::size_t n) { return static_cast<std::int64_t>(n); };
  // "bytes" is the length of the whole file. The detailed parts follow as flat keys of the same
  // object, and "shares" then gives the coarser division with percentages.
  json.Key("size").BeginObject().Key("bytes").Number(bytes(parts.FileBytes));
  for (const InstallerPart& part : DetailedParts(parts))
    json.Key(JsonKey(part.Name)).Number(bytes(part.Bytes));
  json.Key("shares").BeginArray();
  for (const InstallerPart& part : parts.Shares()) {
    json.BeginObject().Key("part").String(part.Name).Key("bytes").Number(bytes(part.Bytes));
    json.Key("percent").Real(parts.Percent(part.Bytes)).EndObject();
  }
  json.EndArray().EndObject();

  json.Key("resources").BeginArray();
  // Read from the installer itself, since these entries need no decoding and Inspection does not
  // carry them.
  for (const auto& r : installer.resources()) {
    json.BeginObject().Key("type").String(ResourceType(r.Type));
    json.Key("name").String(r.Name.ToString()).Key("language").Number(r.Language);
    json.Key("bytes").Number(static_cast<std::int64_t>(r.Data.size())).EndObject();
  }
  json.EndArray().EndObject();
  std::printf("%s\n", json.text().c_str());
}

// Shows the same Inspection as PrintJson, for people: flags become words and sizes get
// percentages. A new field has to be added to both printers.
void PrintText(const InstallerFile& installer, const Inspection& in) {
  const auto& c = in.Config;
  std::printf("%s\n\nconfiguration\n", installer.name().c_str());
  std::printf("  language              %d (%s)\n", c.Language, LanguageName(c.Language));
  std::printf("  required space        %d bytes\n", c.RequiredBytes);
  std::printf("  start-menu shortcuts  %s\n", c.StartMenuFlag == 1 ? "offered" : "not offered");
  std::printf("  desktop shortcuts     %s\n", c.DesktopFlag == 1 ? "offered" : "not offered");
  std::printf("  backgrounds           ");
  bool any = false;
  // The same index picks the flag and its page name, so kBackgroundPages must follow the order of
  // BackgroundFlags and have a name for each. `any` turns true at the first name printed: it puts
  // the comma before later ones and chooses "none" when no flag is 1. Flags 1, 0, 1 print the
  // first and third names with one comma.
  for (std::size_t i = 0; i < c.BackgroundFlags.size(); ++i) {
    if (c.BackgroundFlags[i] == 1) {
      std::printf("%s%s", any ? ", " : "", kBackgroundPages[i]);
      any = true;
    }
  }
  std::printf("%s\n", any ? "" : "none");
  std::printf("  default directory     %s\n", in.DefaultDir.c_str());
  std::printf("  group                 %s\n", in.Group.c_str());
  const char* from = in.CodePage.Source == InstallerFile::CodePageSource::Record ? "as stored"
                     : in.CodePage.Source == InstallerFile::CodePageSource::Option
                         ? "chosen with --code-page"
                         : "assumed: the installer does not state it";
  std::printf("  code page             %u (%s)\n", in.CodePage.Number, from);
  if (in.ExcludedFiles)
    std::printf("  excluded files        %u (left out by exclude)\n", *in.ExcludedFiles);
  if (in.Registration) {
    std::printf("\nregistration (the entry in the list of installed apps)\n");
    // An empty field is shown as "(none)" so that the line does not look cut off; the JSON report
    // gives the empty string.
    for (const auto& [name, value] : RegistrationFields(*in.Registration))
      std::printf("  %-21s %s\n", name, value->empty() ? "(none)" : value->c_str());
  }
  if (in.Branding) {
    std::printf("\nbranding (the vendor's names in the window)\n");
    if (in.Branding->MakerFolder)
      std::printf("  maker folder          \"%s\"\n", in.Branding->MakerFolder->c_str());
    if (in.Branding->WindowTitle)
      std::printf("  window title          \"%s\"\n", in.Branding->WindowTitle->c_str());
    if (in.Branding->LicenceTicked)
      std::printf("  licence box           %s\n",
                  *in.Branding->LicenceTicked ? "starts ticked" : "starts clear");
  }
  if (!in.Texts.empty()) {
    std::printf("\ntexts (the vendor's words in the window, by language)\n");
    for (const auto& t : in.Texts) {
      std::string shown;  // the line ends as the description writes them
      // Each line end becomes a backslash and an n, which keeps a text on one line of the report.
      // Going byte by byte is right for UTF-8, where the byte of "\n" never occurs inside a longer
      // character.
      for (const char byte : t.Words)
        shown += byte == '\n' ? std::string("\\n") : std::string(1, byte);
      // Language and Role are string views, which need not end in a NUL as %s requires, so they
      // are copied into strings for the call.
      std::printf("  %-5s  %-23s \"%s\"\n", std::string(t.Language).c_str(),
                  std::string(t.Role).c_str(), shown.c_str());
    }
  }

  if (!in.Checksums.empty()) {
    std::printf("\nchecksums (the CRC-32 of each stored resource, compared before installing)\n");
    for (const auto& checksum : in.Checksums) {
      // The "DIFFERS" string is a temporary, and its c_str() stays valid until the whole printf
      // statement ends. Taken into a pointer beforehand, it would dangle.
      std::printf("  %u %-12s %10u bytes  crc32 %s  %s\n", checksum.Stated.Resource,
                  common::PayloadResourceName(checksum.Stated.Resource).c_str(),
                  checksum.Stated.StoredSize, common::Crc32Text(checksum.Stated.Crc32).c_str(),
                  checksum.Mismatch ? ("DIFFERS: " + *checksum.Mismatch).c_str() : "matches");
    }
  }

  std::printf("\ncompressed resources (codec, stored bytes of the bytes they hold)\n");
  for (const auto& r : in.CompressedResources) {
    // The share is the stored length of the stated one: 250 of 1000 bytes print as 25.0%. A
    // resource that states 0 bytes prints 0.0%.
    std::printf("  %u %-12s %-4s %10zu of %10zu bytes  %5.1f%%\n", r.Resource,
                common::PayloadResourceName(r.Resource).c_str(),
                std::string(common::CodecName(r.Codec)).c_str(), r.StoredBytes, r.Bytes,
                100.0 * Ratio(r.StoredBytes, r.Bytes));
  }

  std::printf(
      "\npackage: %zu bytes, compressed to %zu (%.1f%%)\n", in.PackageBytes, in.CompressedBytes,
      100.0 * static_cast<double>(in.CompressedBytes) / static_cast<double>(in.PackageBytes));
  std::printf("  title                 %s\n", in.Title.c_str());
  std::printf("  launch                %s\n", in.Launch.c_str());
  std::printf("\nfiles (%zu)\n", in.Files.size());
  for (const auto& f : in.Files)
    std::printf("  %12d  %s\n", f.Size, f.Path.c_str());
  std::printf("\nshortcuts (%zu)\n", in.Shortcuts.size());
  for (const auto& s : in.Shortcuts) {
    std::printf("  %-4s  %s  name \"%s\"  icon %zu bytes\n", ShortcutKindName(s.Kind),
                s.Target.c_str(), s.Name.c_str(), s.IconBytes);
  }
  std::printf("\ncomponents (%zu)\n", in.Components.size());
  for (const auto& component : in.Components)
    std::printf("  %s\n", component.c_str());
  const InstallerComposition& parts = in.Composition;
  std::printf("\nsize: %zu bytes\n", parts.FileBytes);
  // Indent and name together fill 26 columns, so the numbers line up at either depth: an indent of
  // 2 leaves 24 for the name, one of 4 leaves 22.
  const auto line = [&](int indent, const char* name, std::size_t bytes) {
    std::printf("%*s%-*s %10zu bytes  %5.1f%%\n", indent, "", 26 - indent, name, bytes,
                parts.Percent(bytes));
  };
  for (const InstallerPart& part : parts.Shares()) {
    line(2, part.Name, part.Bytes);
    // Name is a C string, so it is wrapped in a view to compare the characters and not the
    // addresses. The two lines below break the stub's share down further, hence the deeper indent.
    if (std::string_view(part.Name) == "stub") {
      line(4, "stub code and headers", parts.StubCode);
      line(4, "stub resources", parts.StubResources);
    }
  }
  std::printf("\nresources\n");
  for (const auto& r : installer.resources()) {
    std::printf("  %-10s %-10s language %5u  %10zu bytes\n", ResourceType(r.Type).c_str(),
                r.Name.ToString().c_str(), r.Language, r.Data.size());
  }
}

}  // namespace

int RunInspect(const std::filesystem::path& path, bool json,
               std::optional<unsigned> codePageNumber) {
  const InstallerFile installer(path);
  // Chosen before anything is decoded, since Inspect needs the code page for its first name. The
  // result keeps its source as well as its number, for the report to explain.
  const InstallerFile::ChosenCodePage chosen = installer.CodePageToRead(codePageNumber);
  const CodePage codePage(chosen.Number);
  // Finishes before the first character is printed, so an installer that cannot be read or decoded
  // gives an error and no half report.
  Inspection inspection = Inspect(installer, codePage);
  inspection.CodePage = chosen;
  if (json) {
    PrintJson(installer, inspection);
  } else {
    PrintText(installer, inspection);
  }
  return kExitSuccess;
}

}  // namespace setupkit
