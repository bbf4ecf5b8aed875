/*
 * Turns the TOML text of a product description into a ProductDescription, checking each value as
 * it is read. ReadProductDescription loads the file and hands its text to
 * ReadProductDescriptionText, which runs a DescriptionReader made for that one file. Its Read
 * refuses unknown keys, reads the plain values through small typed getters, and leaves each table
 * to a method of its own that fills in its part of the result. The first problem ends the reading:
 * Fail raises InputError with the file, the line where one is known, and the key.
 */
#include "tools/setupkit/input/product_description.h"

#include <toml++/toml.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "common/bytes/utf8.h"
#include "common/format/extra_record.h"
#include "common/texts/window_texts.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/input/payload_exclude.h"
#include "tools/setupkit/pe/version_resource.h"
#include "tools/setupkit/system/file_io.h"
#include "tools/setupkit/system/utf8_path.h"

namespace setupkit {
namespace fs = std::filesystem;
namespace {

class DescriptionReader {
 public:
  // For a bare file name the parent path is empty, and the description's relative paths then stay
  // relative to the current folder.
  explicit DescriptionReader(const fs::path& file) : file_(file), base_(file.parent_path()) {}

  ProductDescription Read(std::string_view text) {
    toml::table root;
    try {
      // The name given here is only the source's label; the text is already in memory.
      root = toml::parse(text, Utf8(file_));
    } catch (const toml::parse_error& error) {
      const auto& where = error.source().begin;
      throw InputError(Utf8(file_) + ":" + std::to_string(where.line) + ":" +
                       std::to_string(where.column) + ": " + std::string(error.description()));
    }
    // Runs before any value is read, so a misspelt `lauch` is reported as an unknown key and not
    // as a missing `launch`. A new top-level key must be added to this list as well as read below.
    CheckKeys(root, "",
              {"title",
               "launch",
               "language",
               "code_page",
               "default_dir",
               "group",
               "start_menu_shortcuts",
               "desktop_shortcuts",
               "required_space",
               "licence",
               "icon",
               "uninstaller",
               "payload",
               "exclude",
               "backgrounds",
               "shortcuts",
               "components",
               "compression",
               "registration",
               "branding",
               "texts"});

    ProductDescription d;
    d.File = file_;
    d.Title = OptionalString(root, "title").value_or("");
    d.Launch = RequiredString(root, "launch");
    d.Language = ReadLanguage(root);
    // The range check comes before the cast, so the value always fits. Left out, it is 936, the
    // Simplified Chinese code page, in line with ReadLanguage's default of zh-CN.
    d.CodePage = static_cast<unsigned>(Integer(root, "code_page", 936, 1, 65535));
    d.DefaultDir = RequiredString(root, "default_dir");
    d.Group = OptionalString(root, "group").value_or("");
    d.StartMenuShortcuts = Boolean(root, "start_menu_shortcuts", true);
    d.DesktopShortcuts = Boolean(root, "desktop_shortcuts", true);
    d.RequiredBytes = ReadRequiredSpace(root);
    d.Licence = OptionalPath(root, "licence");
    d.Icon = OptionalPath(root, "icon");
    d.Uninstaller = OptionalPath(root, "uninstaller");
    d.Payload = Resolve(RequiredString(root, "payload"));
    d.Exclude = StringArray(root, "exclude");
    // Patterns are numbered from 1 in the message, so the second one is exclude[2]; the line given
    // is that of the whole array.
    for (std::size_t i = 0; i < d.Exclude.size(); ++i) {
      if (const auto problem = ExcludePatternProblem(d.Exclude[i])) {
        Fail(root.get("exclude"), "exclude[" + std::to_string(i + 1) + "]",
             "\"" + d.Exclude[i] + "\" " + *problem);
      }
    }
    d.Compression = ReadCompression(root);
    ReadBackgrounds(root, d);
    ReadShortcuts(root, d);
    d.Components = StringArray(root, "components");
    // Needs d.Title, read above: the registration takes its name from the title when it has none
    // of its own.
    ReadRegistration(root, d);
    ReadBranding(root, d);
    ReadTexts(root, d);
    return d;
  }

 private:
  // Never returns, and the callers rely on it: they use pointers and optionals right after a
  // failed check without testing them again. A null node, or one without a position, gives a
  // message without a line. Example: `product.toml:12: code_page: 70000 is outside 1 to 65535`.
  [[noreturn]] void Fail(const toml::node* node, const std::string& key,
                         const std::string& reason) const {
    std::string where = Utf8(file_);
    if (node != nullptr && node->source().begin.line != 0)
      where += ":" + std::to_string(node->source().begin.line);
    throw InputError(where + ": " + key + ": " + reason);
  }

  // `prefix` is only for the message: it turns `icn` into `shortcuts[2].icn`. Names are compared
  // exactly, letter case included.
  void CheckKeys(const toml::table& table, const std::string& prefix,
                 std::initializer_list<const char*> known) const {
    for (const auto& [key, value] : table) {
      const std::string name(key.str());
      if (std::none_of(known.begin(), known.end(), [&](const char* k) { return name == k; }))
        Fail(&value, prefix + name, "unknown key");
    }
  }

  // Nothing means the key is absent; an empty string is a value like any other, and callers that
  // refuse it check for it themselves. `label` is put before the key in messages and plays no part
  // in the lookup.
  std::optional<std::string> OptionalString(const toml::table& table, const std::string& key,
                                            const std::string& label = "") const {
    const toml::node* node = table.get(key);
    if (node == nullptr)
      return std::nullopt;
    if (!node->is_string())
      Fail(node, label + key, "must be a string");
    return node->value<std::string>();
  }

  std::string RequiredString(const toml::table& table, const std::string& key,
                             const std::string& label = "") const {
    auto value = OptionalString(table, key, label);
    // There is no node to point at, so this message names the file without a line. Only absence is
    // refused here, not an empty string.
    if (!value)
      Fail(nullptr, label + key, "is required");
    return *value;
  }

  bool Boolean(const toml::table& table, const std::string& key, bool fallback) const {
    const toml::node* node = table.get(key);
    if (node == nullptr)
      return fallback;
    if (!node->is_boolean())
      Fail(node, key, "must be true or false");
    return *node->value<bool>();
  }

  // A zlib level, or "lzma" for an xz stream.
  common::Compression ReadCompression(const toml::table& root) const {
    const toml::node* node = root.get("compression");
    // Strings are settled first, so a level written in quotes, such as "9", is refused with a
    // message that gives both accepted forms.
    if (node != nullptr && node->is_string()) {
      if (*node->value<std::string>() != "lzma") {
        Fail(node, "compression",
             "\"" + *node->value<std::string>() + "\" is neither \"lzma\" nor a level " +
                 std::to_string(common::kMinCompressionLevel) + " to " +
                 std::to_string(common::kMaxCompressionLevel));
      }
      return common::Compression::Xz();
    }
    // Integer would refuse this as well, but its message would not mention "lzma".
    if (node != nullptr && !node->is_integer())
      Fail(node, "compression", "must be a level (a whole number) or \"lzma\"");
    // A missing key also ends up here and gets the default level as Integer's fallback.
    return common::Compression::Zlib(
        static_cast<int>(Integer(root, "compression", common::kDefaultCompressionLevel,
                                 common::kMinCompressionLevel, common::kMaxCompressionLevel)));
  }

  // Both bounds are allowed values. The fallback is returned without a range check, so callers
  // must pass one that suits them. A float such as 9.0 is refused, not rounded.
  std::int64_t Integer(const toml::table& table, const std::string& key, std::int64_t fallback,
                       std::int64_t low, std::int64_t high) const {
    const toml::node* node = table.get(key);
    if (node == nullptr)
      return fallback;
    if (!node->is_integer())
      Fail(node, key, "must be a whole number");
    const std::int64_t value = *node->value<std::int64_t>();
    if (value < low || value > high) {
      Fail(node, key,
           std::to_string(value) + " is outside " + std::to_string(low) + " to " +
               std::to_string(high));
    }
    return value;
  }

  fs::path Resolve(const std::string& path) const {
    // An absolute path replaces the base. With the description in /work/app, "../common/a.ico"
    // gives /work/common/a.ico. This works on the text alone: links are not followed and nothing
    // is checked to exist.
    return (base_ / PathFromUtf8(path)).lexically_normal();
  }

  std::optional<fs::path> OptionalPath(const toml::table& table, const std::string& key,
                                       const std::string& label = "") const {
    const auto value = OptionalString(table, key, label);
    if (!value)
      return std::nullopt;
    // Resolved, an empty string would name the description's own folder, so it is refused here.
    if (value->empty())
      Fail(table.get(key), label + key, "must name a file");
    return Resolve(*value);
  }

  std::int32_t ReadLanguage(const toml::table& root) const {
    const toml::node* node = root.get("language");
    if (node == nullptr)
      return 1;
    // A value that is no string gives nothing, matches none of the names below and ends in the
    // same error.
    const auto text = node->value<std::string>();
    if (text == "en")
      return 0;
    if (text == "zh-CN")
      return 1;
    if (text == "zh-TW")
      return 2;
    Fail(node, "language", "must be \"en\", \"zh-CN\" or \"zh-TW\"");
  }

  std::optional<std::int64_t> ReadRequiredSpace(const toml::table& root) const {
    const toml::node* node = root.get("required_space");
    // Nothing stands for "auto", while a plain 0 is kept as a stated number. Any other string
    // fails the whole-number test below.
    if (node == nullptr || node->value<std::string>() == "auto")
      return std::nullopt;
    if (!node->is_integer())
      Fail(node, "required_space", "must be \"auto\" or a number of bytes");
    // The key is present by now, so the fallback is never used. The upper bound is the largest
    // signed 32-bit number, 2147483647.
    return Integer(root, "required_space", 0, 0, 0x7FFFFFFF);
  }

  void ReadBackgrounds(const toml::table& root, ProductDescription& d) const {
    const toml::node* node = root.get("backgrounds");
    if (node == nullptr)
      return;
    const toml::table* table = node->as_table();
    if (table == nullptr)
      Fail(node, "backgrounds", "must be a table of page = \"picture.jpg\"");
    // The pages are written out one by one because the parameter is an initializer list. A page
    // added to kBackgroundPages must be added here too, or its key is refused as unknown.
    CheckKeys(*table, "backgrounds.",
              {kBackgroundPages[0], kBackgroundPages[1], kBackgroundPages[2], kBackgroundPages[3],
               kBackgroundPages[4]});
    // Backgrounds runs parallel to kBackgroundPages: the same index is the same page. A page
    // without a picture stays empty.
    for (std::size_t i = 0; i < kBackgroundPages.size(); ++i)
      d.Backgrounds[i] = OptionalPath(*table, kBackgroundPages[i], "backgrounds.");
  }

  void ReadShortcuts(const toml::table& root, ProductDescription& d) const {
    const toml::node* node = root.get("shortcuts");
    if (node == nullptr)
      return;
    const toml::array* array = node->as_array();
    if (array == nullptr)
      Fail(node, "shortcuts", "must be an array of tables ([[shortcuts]])");
    for (const toml::node& item : *array) {
      // Each pass either adds one shortcut or throws, so the size plus one is the item's place in
      // the array, counted from 1.
      const std::string label = "shortcuts[" + std::to_string(d.Shortcuts.size() + 1) + "].";
      const toml::table* table = item.as_table();
      if (table == nullptr)
        Fail(&item, label, "must be a table");
      CheckKeys(*table, label, {"name", "target", "url", "icon"});
      ShortcutDescription s;
      s.Label = "shortcut " + std::to_string(d.Shortcuts.size() + 1);
      s.Name = OptionalString(*table, "name", label).value_or("");
      s.Target = OptionalString(*table, "target", label).value_or("");
      s.Url = OptionalString(*table, "url", label).value_or("");
      s.Icon = OptionalPath(*table, "icon", label);
      // True when both are empty and when both are given. An empty string counts as left out, so
      // target = "" beside a url passes.
      if (s.Target.empty() == s.Url.empty())
        Fail(&item, label, "needs exactly one of target (a payload file) and url");
      // A shortcut to a payload file may leave its name out; Name is then empty.
      if (!s.Url.empty() && s.Name.empty())
        Fail(&item, label + "name", "is required for a url shortcut");
      d.Shortcuts.push_back(std::move(s));
    }
  }

  // How long a text of [registration] may be: in characters, or in bytes of UTF-8.
  struct TextLimit {
    std::size_t Most;
    bool Bytes;
  };

  // A text of [registration]: nothing when an optional key is left out. Empty texts, control
  // characters (the registry and the version record show texts on one line) and texts beyond
  // `limit` are refused.
  std::optional<std::string> RegistrationText(const toml::table& table, const std::string& key,
                                              bool required, TextLimit limit) const {
    const std::string label = "registration.";
    auto value = OptionalString(table, key, label);
    if (!value) {
      // Because this throws, the result for a required key always holds a value, and
      // ReadRegistration dereferences it without a test. The line given is that of the table,
      // since the key has none.
      if (required)
        Fail(&table, label + key, "is required");
      return std::nullopt;
    }
    CheckRegistrationText(table.get(key), label + key, *value, limit,
                          required ? "" : "; leave the key out for none");
    return value;
  }

  // Kept apart from RegistrationText so that the title, which lies outside the table, can be held
  // to the same rules when it serves as the name.
  void CheckRegistrationText(const toml::node* node, const std::string& key,
                             const std::string& value, TextLimit limit,
                             const std::string& hint) const {
    if (value.empty())
      Fail(node, key, "is empty" + hint);
    // Where char is signed, the bytes of non-ASCII UTF-8 are negative and would all pass for
    // control characters without the cast.
    if (std::any_of(value.begin(), value.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
      Fail(node, key, "holds a control character");
    }
    // The unit matters for text beyond ASCII: "Zürich" is 6 characters but 7 bytes.
    const std::size_t length = limit.Bytes ? value.size() : common::Utf8Length(value);
    if (length > limit.Most) {
      const char* unit = limit.Bytes ? " bytes of UTF-8" : " characters";
      Fail(node, key,
           "is " + std::to_string(length) + unit + " long; at most " + std::to_string(limit.Most) +
               " are allowed");
    }
  }

  void ReadRegistration(const toml::table& root, ProductDescription& d) const {
    const toml::node* node = root.get("registration");
    if (node == nullptr)
      return;
    const toml::table* table = node->as_table();
    if (table == nullptr)
      Fail(node, "registration", "must be a table ([registration])");
    CheckKeys(*table, "registration.",
              {"id", "name", "version", "publisher", "url", "contact", "copyright"});
    constexpr TextLimit kRecordBytes{common::kMaxRegistrationText, true};
    RegistrationDescription r;
    r.Id = *RegistrationText(*table, "id", true, {255, false});
    if (!common::IsValidRegistrationId(r.Id)) {
      Fail(table->get("id"), "registration.id",
           "\"" + r.Id +
               "\" may only hold ASCII letters, digits, '.', '-' and '_': it names a registry key");
    }
    // An empty name raises an error inside the call; only a name that is left out falls back to
    // the title.
    if (const auto name = RegistrationText(*table, "name", false, {kMaxRegistrationName, false})) {
      r.Name = *name;
    } else if (d.Title.empty()) {
      Fail(table, "registration.name", "is required when the description has no title");
    } else {
      // A title is not checked when it is read, so one that is too long or holds a control
      // character is first refused here, with the title's own line and a key that says where the
      // name came from.
      CheckRegistrationText(root.get("title"), "registration.name (the title)", d.Title,
                            {kMaxRegistrationName, false}, "");
      r.Name = d.Title;
    }
    r.Version = *RegistrationText(*table, "version", true, {kMaxRegistrationVersion, false});
    // The fixed numbers of a version record are 16 bits each, so "1.2.70000" is refused even
    // though the text itself is short enough.
    if (!FixedVersionOf(r.Version)) {
      Fail(table->get("version"), "registration.version",
           "\"" + r.Version +
               "\" has a number above 65535, more than the version record's numbers hold");
    }
    r.Publisher = *RegistrationText(*table, "publisher", true, {kMaxRegistrationPublisher, false});
    r.Url = RegistrationText(*table, "url", false, kRecordBytes).value_or("");
    r.Contact = RegistrationText(*table, "contact", false, kRecordBytes).value_or("");
    r.Copyright = RegistrationText(*table, "copyright", false, kRecordBytes).value_or("");
    d.Registration = std::move(r);
  }

  void ReadBranding(const toml::table& root, ProductDescription& d) const {
    const toml::node* node = root.get("branding");
    if (node == nullptr)
      return;
    const toml::table* table = node->as_table();
    if (table == nullptr)
      Fail(node, "branding", "must be a table ([branding])");
    CheckKeys(*table, "branding.", {"maker_folder", "window_title", "licence_ticked"});
    BrandingDescription b;
    // Both stay optional, so that an absent key can be told from an empty one: an empty
    // maker_folder is kept, an empty window_title is refused below.
    b.MakerFolder = OptionalString(*table, "maker_folder", "branding.");
    b.WindowTitle = OptionalString(*table, "window_title", "branding.");
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    // The pairs hold pointers, so the loop looks at the members of `b` without copying the texts.
    for (const auto& [key, value] :
         {std::pair{"maker_folder", &b.MakerFolder}, std::pair{"window_title", &b.WindowTitle}}) {
      if (*value && std::any_of((*value)->begin(), (*value)->end(), isControl))
        Fail(table->get(key), std::string("branding.") + key, "holds a control character");
    }
    if (b.WindowTitle && b.WindowTitle->empty())
      Fail(table->get("window_title"), "branding.window_title", "is empty");
    // Without the key, LicenceTicked keeps the value BrandingDescription starts with. Boolean()
    // would need a fallback and would name the key without its table.
    if (const toml::node* ticked = table->get("licence_ticked")) {
      if (!ticked->is_boolean())
        Fail(ticked, "branding.licence_ticked", "must be true or false");
      b.LicenceTicked = *ticked->value<bool>();
    }
    d.Branding = std::move(b);
  }

  void ReadTexts(const toml::table& root, ProductDescription& d) const {
    const toml::node* node = root.get("texts");
    if (node == nullptr)
      return;
    const toml::table* languages = node->as_table();
    if (languages == nullptr)
      Fail(node, "texts",
           "must be a table of languages ([texts.en], [texts.zh-CN], [texts.zh-TW])");
    for (const auto& [languageKey, texts] : *languages) {
      const std::string language(languageKey.str());
      // The place found here is what ends up in d.Texts as the language, so the order of
      // kLanguageKeys decides the number stored.
      const auto known = std::find(common::kLanguageKeys.begin(), common::kLanguageKeys.end(),
                                   std::string_view(language));
      if (known == common::kLanguageKeys.end())
        Fail(&texts, "texts." + language,
             "unknown language; the languages are en, zh-CN and zh-TW");
      const toml::table* table = texts.as_table();
      if (table == nullptr)
        Fail(&texts, "texts." + language, "must be a table of role = \"text\"");
      for (const auto& [roleKey, value] : *table) {
        const std::string_view roleName = roleKey.str();
        const std::string key = "[texts." + language + "] " + std::string(roleName);
        // Held in a local so that both ends of the search, and `facts` after it, belong to one and
        // the same range.
        const auto roles = common::TextRoles();
        const auto facts = std::find_if(roles.begin(), roles.end(), [roleName](const auto& role) {
          return role.Key == roleName;
        });
        if (facts == roles.end())
          Fail(&value, key, "unknown role; the roles are " + RoleList());
        if (!value.is_string())
          Fail(&value, key, "must be a string");
        std::string text = *value.value<std::string>();
        if (text.empty())
          Fail(&value, key, "is empty; leave the key out for the built-in text");
        const bool lineEnds = facts->LineEnds;
        // A line feed passes only for a role that may have several lines. CR and tab are refused
        // for every role, so a text with CR LF line ends fails on its CR.
        if (std::any_of(text.begin(), text.end(), [lineEnds](char c) {
              return (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) &&
                     !(lineEnds && c == '\n');
            })) {
          Fail(&value, key,
               lineEnds ? "holds a control character; only \"\\n\" may end a line"
                        : "holds a control character; this label shows one line");
        }
        // Only texts that are given are added, each with its language's index and its role; a role
        // left out has no entry.
        d.Texts.push_back({static_cast<int>(known - common::kLanguageKeys.begin()), facts->Role,
                           std::move(text)});
      }
    }
  }

  static std::string RoleList() {
    std::string list;
    for (const common::TextRoleFacts& role : common::TextRoles())
      list += (list.empty() ? "" : ", ") + std::string(role.Key);
    return list;
  }

  std::vector<std::string> StringArray(const toml::table& root, const std::string& key) const {
    const toml::node* node = root.get(key);
    if (node == nullptr)
      return {};
    const toml::array* array = node->as_array();
    // toml++ does not call an empty array homogeneous, so it is let through by itself: `exclude =
    // []` means the same as no key. Past this test every item is a string, and the dereference
    // below always has a value.
    if (array == nullptr || (!array->empty() && !array->is_homogeneous(toml::node_type::string)))
      Fail(node, key, "must be an array of strings");
    std::vector<std::string> out;
    for (const toml::node& item : *array)
      out.push_back(*item.value<std::string>());
    return out;
  }

  fs::path file_;
  // The folder that relative paths in the description start from.
  fs::path base_;
};

}  // namespace

ProductDescription ReadProductDescription(const fs::path& file) {
  const common::Bytes bytes = ReadWholeFile(file);
  return ReadProductDescriptionText(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file);
}

// Opens no file: `file` is used for messages, as the base of relative paths and as the result's
// File, so it need not exist.
ProductDescription ReadProductDescriptionText(std::string_view text, const fs::path& file) {
  return DescriptionReader(file).Read(text);
}

}  // namespace setupkit
