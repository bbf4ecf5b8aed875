/*
 * Saves and reads .lnk files through the system's shell link COM object. Both directions start
 * with a fresh object holding two interfaces: IShellLinkA carries the fields, IPersistFile moves
 * them to or from the file. Saving therefore sets the fields first and writes last, and reading
 * loads first. A failing step of a save comes back in the result, while a failure to create the
 * object or load the file is thrown.
 */
#include "platform/shell_link.h"

#include <windows.h>
// windows.h first: the shell's headers need its types.
#include <objidl.h>
#include <shlguid.h>
#include <shobjidl.h>

#include "platform/code_page.h"
#include "platform/com_ptr.h"
#include "platform/errors.h"

namespace platform {
namespace {

struct ShellLinkObject {
  ComPtr<IShellLinkA> link;
  ComPtr<IPersistFile> file;
};

ShellLinkObject CreateShellLinkObject(const std::string& linkFile) {
  ShellLinkObject object;
  HRESULT result =
      CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                       IID_IShellLinkA, object.link.Receive());
  if (FAILED(result)) {
    throw SystemError("cannot create the shell link object for " + linkFile,
                      static_cast<unsigned long>(result));
  }
  // Asks the same object for its second interface, so what is set through `link` is what `file`
  // saves.
  result = object.link->QueryInterface(IID_IPersistFile, object.file.Receive());
  if (FAILED(result)) {
    throw SystemError("the shell link object for " + linkFile + " cannot be saved to a file",
                      static_cast<unsigned long>(result));
  }
  return object;
}

}  // namespace

ShellLinkSave SaveShellLink(const ShellLinkFields& fields, const std::string& linkFile) {
  const ShellLinkObject object = CreateShellLinkObject(linkFile);
  const auto failed = [](const char* step, HRESULT result) {
    return ShellLinkSave{false, step, static_cast<long>(result)};
  };
  HRESULT result = object.link->SetPath(fields.Path.c_str());
  if (FAILED(result))
    return failed("SetPath", result);
  result = object.link->SetWorkingDirectory(fields.WorkingDirectory.c_str());
  if (FAILED(result))
    return failed("SetWorkingDirectory", result);
  // With no icon given the call is skipped, and the link's icon location stays unset.
  if (!fields.IconLocation.empty()) {
    result = object.link->SetIconLocation(fields.IconLocation.c_str(), 0);
    if (FAILED(result))
      return failed("SetIconLocation", result);
  }
  result = object.file->Save(AnsiToWide(linkFile).c_str(), FALSE);
  // Stricter than FAILED: a success code other than S_OK, such as S_FALSE, also counts as not
  // saved.
  if (result != S_OK)
    return failed("Save", result);
  return {true, "", static_cast<long>(result)};
}

ShellLinkFields ReadShellLink(const std::string& linkFile) {
  const ShellLinkObject object = CreateShellLinkObject(linkFile);
  const HRESULT loaded = object.file->Load(AnsiToWide(linkFile).c_str(), STGM_READ);
  if (FAILED(loaded))
    throw SystemError("cannot load the shell link " + linkFile, static_cast<unsigned long>(loaded));
  ShellLinkFields fields;
  // One buffer serves the three getters. It is emptied before each further one, so that text from
  // the previous field cannot pass for the next. A getter that fails leaves its field empty and
  // raises nothing.
  char text[MAX_PATH] = {};
  // SLGP_RAWPATH: the path as it was set, without expanding environment strings.
  if (SUCCEEDED(object.link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH)))
    fields.Path = text;
  text[0] = '\0';
  if (SUCCEEDED(object.link->GetWorkingDirectory(text, MAX_PATH)))
    fields.WorkingDirectory = text;
  text[0] = '\0';
  // The call requires an index, but ShellLinkFields has no place for it, so it is dropped.
  int iconIndex = 0;
  if (SUCCEEDED(object.link->GetIconLocation(text, MAX_PATH, &iconIndex)))
    fields.IconLocation = text;
  return fields;
}

}  // namespace platform
