/*
 * Makes a Wine prefix, runs programs in it and takes it down again. Everything goes through one
 * shell script, written to the work folder, which fixes the environment and hides whether plain
 * Wine or a caller's runner does the work. Create writes that script first, as both Run and End
 * start it, and then fills the prefix from a template or with wineboot. End stops the server
 * before it deletes the prefix, and it serves the destructor as well as a constructor that fails.
 */
#include "tools/setupkit/commands/wine_prefix.h"

#include <cstdlib>
#include <system_error>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/system/file_io.h"
#include "tools/setupkit/system/tool_process.h"
#include "tools/setupkit/system/utf8_path.h"

namespace setupkit {
namespace fs = std::filesystem;
namespace {

// Wine without menu entries on the host and without the prompts to install Mono or Gecko.
constexpr char kDllOverrides[] = "winemenubuilder.exe=d;mscoree=d;mshtml=d";

// `text` quoted for the shell.
std::string Quoted(const std::string& text) {
  // Nothing is special to the shell between single quotes except the quote itself, which is
  // written by closing, escaping and reopening: it's becomes 'it'\''s'.
  std::string out = "'";
  for (const char c : text)
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Gives the first regular file called `name` in the folders of PATH, in their order. An unset PATH
// counts as empty and finds nothing.
std::optional<fs::path> OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "";
  while (true) {
    const std::size_t colon = rest.find(':');
    const fs::path candidate = fs::path(std::string(rest.substr(0, colon))) / name;
    std::error_code error;
    // An empty PATH entry would make the candidate the bare name, looked up in the current
    // directory. Its parent path is empty, so it is skipped.
    if (!candidate.parent_path().empty() && fs::is_regular_file(candidate, error))
      return candidate;
    // No colon left means that the entry just tried was the last. substr above took the whole rest
    // in that case.
    if (colon == std::string_view::npos)
      return std::nullopt;
    rest.remove_prefix(colon + 1);
  }
}

// Wine links the profile's Desktop, Documents and the like to the host user's home: the
// installer's desktop shortcuts would land there. The prefix gets folders of its own instead.
void UnlinkProfileFolders(const fs::path& prefix) {
  std::error_code error;
  for (const auto& user : fs::directory_iterator(prefix / "drive_c" / "users", error)) {
    for (const auto& entry : fs::directory_iterator(user.path(), error)) {
      // is_symlink looks at the entry and is_directory at what it points to, so real folders and
      // links to files stay as they are.
      if (entry.is_symlink(error) && fs::is_directory(entry.path(), error)) {
        // Removes the link only, not the host folder behind it. The name must be free before the
        // folder can be made.
        fs::remove(entry.path(), error);
        fs::create_directory(entry.path(), error);
      }
    }
  }
}

}  // namespace

fs::path FindWine() {
  // SETUPKIT_WINE wins over PATH. A wrong path there is an error and does not fall back to PATH,
  // so a typing mistake cannot silently test another Wine. An empty value counts as unset.
  if (const char* named = std::getenv("SETUPKIT_WINE"); named != nullptr && *named != '\0') {
    std::error_code error;
    if (!fs::is_regular_file(named, error))
      throw InputError(std::string("SETUPKIT_WINE names ") + named + ", which is no program");
    return named;
  }
  if (const auto wine = OnPath("wine"))
    return *wine;
  throw InputError(
      "Wine is not installed: no wine on PATH and SETUPKIT_WINE is not set (on Debian: "
      "dpkg --add-architecture i386 && apt-get update && apt-get install wine wine32:i386)");
}

// Wine takes its ANSI code page from the host's locale, so the script exports this as LC_ALL. Page
// 932, for example, gives ja_JP.UTF-8. Pages without a case, 1252 among them, get the English
// locale.
std::string LocaleForCodePage(unsigned codePage) {
  switch (codePage) {
    case 874:
      return "th_TH.UTF-8";
    case 932:
      return "ja_JP.UTF-8";
    case 936:
      return "zh_CN.UTF-8";
    case 949:
      return "ko_KR.UTF-8";
    case 950:
      return "zh_TW.UTF-8";
    case 1250:
      return "pl_PL.UTF-8";
    case 1251:
      return "ru_RU.UTF-8";
    case 1253:
      return "el_GR.UTF-8";
    case 1254:
      return "tr_TR.UTF-8";
    case 1255:
      return "he_IL.UTF-8";
    case 1256:
      return "ar_SA.UTF-8";
    case 1257:
      return "lt_LT.UTF-8";
    case 1258:
      return "vi_VN.UTF-8";
    default:
      return "en_US.UTF-8";
  }
}

WinePrefix::WinePrefix(const WineOptions& options, const fs::path& work) {
  // These three members must be set before Create, because End reads them if Create throws.
  keep_ = options.Keep.has_value();
  prefix_ = keep_ ? fs::absolute(*options.Keep) : work / "prefix";
  runner_ = work / "run-wine";
  try {
    Create(options, work);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the cleanup is called
    // here.
    End();
    throw;
  }
}

void WinePrefix::Create(const WineOptions& options, const fs::path& work) {
  std::error_code error;
  // Comes before the script is written. When a folder in use is refused, End then skips the stop
  // command if no script exists, and it leaves the kept folder alone.
  if (keep_ && fs::exists(prefix_, error) && !fs::is_empty(prefix_, error))
    throw InputError(Utf8(prefix_) + ": the folder for --keep-prefix is not empty");
  // A display would let Wine start a desktop and show windows; silent runs need none.
  std::string script = "#!/bin/sh\nunset DISPLAY WAYLAND_DISPLAY\nexport LC_ALL=" +
                       LocaleForCodePage(options.CodePage) + "\n";
  // A runner is given the prefix, the word win32 and then the arguments. It also receives --stop
  // as an ordinary argument, whereas the plain Wine script handles that itself.
  if (options.Runner) {
    wineName_ = Utf8(*options.Runner);
    script += "exec " + Quoted(Utf8(fs::absolute(*options.Runner))) + " " + Quoted(Utf8(prefix_)) +
              " win32 \"$@\"\n";
  } else {
    const fs::path wine = FindWine();
    wineName_ = Utf8(wine);
    // The wineserver beside the chosen wine is preferred, so that both come from the same
    // installation. Failing that, PATH is searched, and last the bare name is left for the shell
    // to resolve.
    fs::path server = wine.parent_path() / "wineserver";
    if (!fs::is_regular_file(server, error))
      server = OnPath("wineserver").value_or("wineserver");
    // The overrides must be quoted, as their semicolons would otherwise end the shell command.
    // --stop is tested before Wine is started, so it never reaches Wine as a program name.
    script += "export WINEPREFIX=" + Quoted(Utf8(prefix_)) +
              " WINEDEBUG=-all WINEDLLOVERRIDES=" + Quoted(kDllOverrides) + "\n" +
              "if [ \"$1\" = --stop ]; then exec " + Quoted(Utf8(server)) + " -k; fi\n" + "exec " +
              Quoted(Utf8(wine)) + " \"$@\"\n";
  }
  WriteWholeFile(runner_, {reinterpret_cast<const std::uint8_t*>(script.data()), script.size()});
  fs::permissions(runner_, fs::perms::owner_all, error);
  if (error)
    throw InputError(Utf8(runner_) + ": cannot make it executable: " + error.message());

  if (options.Template) {
    if (!fs::is_regular_file(*options.Template / "system.reg", error))
      throw InputError(Utf8(*options.Template) + ": no Wine prefix (it has no system.reg)");
    // Links are copied as links. A prefix holds drive links such as z:, which usually points to
    // the host's root, and following them would copy the host's files.
    fs::copy(*options.Template, prefix_,
             fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error)
      throw InputError(Utf8(*options.Template) + ": cannot copy the prefix template to " +
                       Utf8(prefix_) + ": " + error.message());
  } else if (!options.Runner) {
    // A runner makes the prefix itself on first use.
    const fs::path log = work / "wineboot.log";
    // Uses the script written above. The output goes to a log so that it can be quoted in the
    // error when wineboot fails.
    if (Run({"wineboot", "-i"}, log) != 0) {
      const common::Bytes output = ReadWholeFile(log);
      throw InputError("cannot make a Wine prefix with " + wineName_ +
                       " wineboot -i: " + std::string(output.begin(), output.end()));
    }
  }
  // Done after the prefix is filled, since the links to replace come with the template or from
  // wineboot.
  UnlinkProfileFolders(prefix_);
}

WinePrefix::~WinePrefix() {
  End();
}

// Must not throw, as it runs in the destructor and while another exception is passing. Failures to
// stop or delete are therefore dropped.
void WinePrefix::End() noexcept {
  std::error_code error;
  // Without a script nothing was started, so there is no server to stop. A kept prefix has its
  // server stopped too; only the deletion is left out.
  if (fs::exists(runner_, error)) {
    try {
      (void)RunTool({"/bin/sh", Utf8(runner_), "--stop"}, runner_.parent_path() / "stop.log");
    } catch (...) {  // a server that cannot be stopped ends with its prefix
    }
  }
  if (!keep_)
    fs::remove_all(prefix_, error);
}

// Each argument reaches the program as one word, spaces included, because the script passes them
// on with "$@"; callers need not quote. The result is what RunTool returns, with 0 taken as
// success by Create.
int WinePrefix::Run(const std::vector<std::string>& arguments, const fs::path& log) const {
  std::vector<std::string> command{"/bin/sh", Utf8(runner_)};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunTool(command, log);
}

}  // namespace setupkit
