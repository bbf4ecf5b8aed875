#include "platform/folder_dialog.h"

#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/file_system.h"
#include "tests/win/support/temp_directory.h"

namespace platform {
namespace {

// Keeps the first visible dialog box window of this process in *result. A named stdcall
// function: a lambda does not convert to the callback type on 32-bit Windows.
BOOL CALLBACK FindOwnDialog(HWND window, LPARAM result) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  if (process != GetCurrentProcessId() || std::string(className) != "#32770" ||
      !IsWindowVisible(window))
    return TRUE;
  *reinterpret_cast<HWND*>(result) = window;
  return FALSE;
}

// The dialog box window of this process, once the shell shows it.
HWND WaitForDialog() {
  for (int i = 0; i < 500; ++i) {
    HWND found = nullptr;
    EnumWindows(FindOwnDialog, reinterpret_cast<LPARAM>(&found));
    if (found != nullptr)
      return found;
    Sleep(20);
  }
  return nullptr;
}

// The label of the folder the dialog's tree has selected.
std::string SelectedLabel(HWND dialog) {
  const HWND tree = FindWindowExA(dialog, nullptr, WC_TREEVIEWA, nullptr);
  if (tree == nullptr)
    return {};
  char label[MAX_PATH] = {};
  TVITEMA item{};
  item.mask = TVIF_TEXT;
  item.hItem = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
  item.pszText = label;
  item.cchTextMax = sizeof label;
  if (item.hItem == nullptr || !SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
    return {};
  return label;
}

// Selects `folder` in the dialog. The shell may still be filling the tree when the dialog first
// shows, and a selection made then is lost: repeat until the tree shows the folder selected.
void Select(HWND dialog, const std::string& folder) {
  const std::string leaf = folder.substr(folder.find_last_of('\\') + 1);
  for (int i = 0; i < 250 && SelectedLabel(dialog) != leaf; ++i) {
    SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(folder.c_str()));
    Sleep(20);
  }
}

// Plays the user from a second thread: selects `folder` (unless empty), then presses `button`.
class DialogUser {
 public:
  DialogUser(std::string folder, int button)
      : thread_([this, folder = std::move(folder), button] {
          const HWND dialog = WaitForDialog();
          if (dialog == nullptr)
            return;
          found_ = true;
          if (!folder.empty())
            Select(dialog, folder);
          PostMessageA(dialog, WM_COMMAND, button, 0);
        }) {}
  ~DialogUser() {
    if (thread_.joinable())
      thread_.join();
  }
  DialogUser(const DialogUser&) = delete;
  DialogUser& operator=(const DialogUser&) = delete;
  bool FoundDialog() {
    thread_.join();
    thread_ = std::thread();
    return found_;
  }

 private:
  std::atomic<bool> found_ = false;
  std::thread thread_;
};

TEST(FolderDialog, ReturnsTheChosenFolder) {
  test_support::TempDirectory temp;
  const std::string chosen = temp / "chosen";
  ASSERT_TRUE(CreateDirectoryA(chosen.c_str(), nullptr));
  std::string result;
  {
    DialogUser user(chosen, IDOK);
    result = BrowseForFolder(nullptr, "Please select the path : ");
    ASSERT_TRUE(user.FoundDialog());
  }
  EXPECT_EQ(result, chosen);
}

TEST(FolderDialog, CancelGivesNothing) {
  test_support::TempDirectory temp;
  std::string result = "unchanged";
  {
    DialogUser user(temp.path(), IDCANCEL);
    result = BrowseForFolder(nullptr, "Please select the path : ");
    ASSERT_TRUE(user.FoundDialog());
  }
  EXPECT_EQ(result, "");
}

}  // namespace
}  // namespace platform
