/*
 * Pairs each successful CoInitializeEx, S_FALSE included, with one CoUninitialize: when the
 * constructor throws, the destructor does not run.
 */
#include "platform/com_apartment.h"

#include <objbase.h>
#include <windows.h>

#include "platform/errors.h"

namespace platform {

ComApartment::ComApartment() {
  const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (FAILED(result))
    throw SystemError("cannot initialise COM", static_cast<unsigned long>(result));
}

ComApartment::~ComApartment() {
  CoUninitialize();
}

}  // namespace platform
