#include "platform/desktop_user_open.h"

#include <windows.h>
// windows.h first: the shell's headers need its types.
#include <exdisp.h>
#include <servprov.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>

#include "platform/code_page.h"
#include "platform/com_ptr.h"

namespace platform {
namespace {

// A BSTR owned for the length of a call.
class OwnedBstr {
 public:
  explicit OwnedBstr(const std::wstring& text) : text_(SysAllocString(text.c_str())) {}
  ~OwnedBstr() { SysFreeString(text_); }
  OwnedBstr(const OwnedBstr&) = delete;
  OwnedBstr& operator=(const OwnedBstr&) = delete;
  BSTR get() const noexcept { return text_; }

 private:
  BSTR text_;
};

// A VARIANT holding a BSTR it does not own.
VARIANT TextVariant(BSTR text) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  value.bstrVal = text;
  return value;
}

// The shell dispatch object of the desktop's own folder view: the shell windows of the session
// are asked for the desktop, its browser for the active view, the view's background for its
// automation object, and that for the application it belongs to.
ComPtr<IShellDispatch2> DesktopShellDispatch() {
  ComPtr<IShellWindows> windows;
  if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_ALL, IID_IShellWindows,
                              windows.Receive())))
    return {};
  VARIANT noLocation;
  VariantInit(&noLocation);
  long desktopWindow = 0;
  ComPtr<IDispatch> desktop;
  if (windows->FindWindowSW(&noLocation, &noLocation, SWC_DESKTOP, &desktopWindow,
                            SWFO_NEEDDISPATCH,
                            reinterpret_cast<IDispatch**>(desktop.Receive())) != S_OK ||
      !desktop)
    return {};
  ComPtr<IServiceProvider> services;
  if (FAILED(desktop->QueryInterface(IID_IServiceProvider, services.Receive())))
    return {};
  ComPtr<IShellBrowser> browser;
  if (FAILED(services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.Receive())))
    return {};
  ComPtr<IShellView> view;
  if (FAILED(browser->QueryActiveShellView(reinterpret_cast<IShellView**>(view.Receive()))) ||
      !view)
    return {};
  ComPtr<IDispatch> background;
  if (FAILED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.Receive())))
    return {};
  ComPtr<IShellFolderViewDual> folderView;
  if (FAILED(background->QueryInterface(IID_IShellFolderViewDual, folderView.Receive())))
    return {};
  ComPtr<IDispatch> application;
  if (FAILED(folderView->get_Application(reinterpret_cast<IDispatch**>(application.Receive()))) ||
      !application)
    return {};
  ComPtr<IShellDispatch2> shell;
  if (FAILED(application->QueryInterface(IID_IShellDispatch2, shell.Receive())))
    return {};
  return shell;
}

}  // namespace

DesktopOpen OpenAsDesktopUser(const std::string& path) {
  const ComPtr<IShellDispatch2> shell = DesktopShellDispatch();
  if (!shell)
    return DesktopOpen::NoDesktopShell;
  const OwnedBstr file(AnsiToWide(path));
  const OwnedBstr noText(L"");
  const OwnedBstr verb(L"open");
  VARIANT show;
  VariantInit(&show);
  show.vt = VT_I4;
  show.lVal = SW_SHOWNORMAL;
  if (FAILED(shell->ShellExecute(file.get(), TextVariant(noText.get()), TextVariant(noText.get()),
                                 TextVariant(verb.get()), show)))
    return DesktopOpen::NoDesktopShell;
  return DesktopOpen::Asked;
}

}  // namespace platform
