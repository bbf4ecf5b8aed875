// The COM identifiers the programs define themselves, against the values the system's headers
// attach to the interface and class types (__uuidof). A wrong digit would make CoCreateInstance or
// QueryInterface fail only on the machine that takes that path, so each is compared here.
#include <windows.h>
// windows.h first: the shell's and the imaging component's headers need its types.
#include <exdisp.h>
#include <objidl.h>
#include <servprov.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shobjidl.h>
#include <wincodec.h>

#include <gtest/gtest.h>

namespace {

struct IdentifierCase {
  const char* name;
  const GUID& defined;
  const GUID& published;
};

TEST(ComInterfaceIds, EachDefinedIdentifierIsTheOneItsTypeCarries) {
  const IdentifierCase cases[] = {
      {"CLSID_ShellLink", CLSID_ShellLink, __uuidof(ShellLink)},
      {"IID_IShellLinkA", IID_IShellLinkA, __uuidof(IShellLinkA)},
      {"IID_IPersistFile", IID_IPersistFile, __uuidof(IPersistFile)},
      {"CLSID_ShellWindows", CLSID_ShellWindows, __uuidof(ShellWindows)},
      {"IID_IShellWindows", IID_IShellWindows, __uuidof(IShellWindows)},
      {"IID_IDispatch", IID_IDispatch, __uuidof(IDispatch)},
      {"IID_IServiceProvider", IID_IServiceProvider, __uuidof(IServiceProvider)},
      {"IID_IShellBrowser", IID_IShellBrowser, __uuidof(IShellBrowser)},
      {"IID_IShellFolderViewDual", IID_IShellFolderViewDual, __uuidof(IShellFolderViewDual)},
      {"IID_IShellDispatch2", IID_IShellDispatch2, __uuidof(IShellDispatch2)},
      {"IID_IWICImagingFactory", IID_IWICImagingFactory, __uuidof(IWICImagingFactory)},
  };
  for (const IdentifierCase& identifier : cases) {
    EXPECT_TRUE(IsEqualGUID(identifier.defined, identifier.published)) << identifier.name;
  }
}

}  // namespace
