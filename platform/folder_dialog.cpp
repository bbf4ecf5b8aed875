#include "platform/folder_dialog.h"

#include <shlobj.h>

#include <memory>

namespace platform {
namespace {

// The dialog's item list is allocated by the shell with the COM task allocator.
struct ItemListFree {
  void operator()(ITEMIDLIST* list) const noexcept { CoTaskMemFree(list); }
};

}  // namespace

std::string BrowseForFolder(HWND owner, const std::string& prompt) {
  char buffer[MAX_PATH] = {};  // the display name first, then the path
  BROWSEINFOA info{};
  info.hwndOwner = owner;
  info.pszDisplayName = buffer;
  info.lpszTitle = prompt.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  const std::unique_ptr<ITEMIDLIST, ItemListFree> item(SHBrowseForFolderA(&info));
  if (!item || !SHGetPathFromIDListA(item.get(), buffer))
    return {};
  return buffer;
}

}  // namespace platform
