// The entry of the Windows test programs of the installer: the same process set-up as the
// installer's own entry, then the tests.
#include <gtest/gtest.h>

#include "platform/com_apartment.h"
#include "platform/dll_loading.h"

int main(int argc, char** argv) {
  // First, as in the installer: no DLL from the program's folder in place of a system one.
  (void)platform::LimitDllSearchToSystemDirectory();
  const platform::ComApartment com;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
