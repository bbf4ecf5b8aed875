// The test program starts like the installer (tests/win/support/test_main.cpp): these tests look
// at the process state that start left.
#include "platform/process_baseline.h"

#include <objbase.h>
#include <windows.h>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ProcessBaseline, NoCriticalErrorBoxForEmptyOrDeadDrives) {
  const UINT mode = SetErrorMode(0);
  SetErrorMode(mode);
  EXPECT_NE(mode & SEM_FAILCRITICALERRORS, 0u);
}

TEST(ProcessBaseline, ThisThreadIsASingleThreadedApartment) {
  // S_FALSE: already initialised in the same model; RPC_E_CHANGED_MODE for another model.
  const HRESULT again = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ASSERT_EQ(again, S_FALSE);
  CoUninitialize();
}

TEST(ProcessBaseline, SystemDpiAware) {
  EXPECT_TRUE(IsProcessDPIAware());
}

}  // namespace
}  // namespace platform
