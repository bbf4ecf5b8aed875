/*
 * Stores one INI value through the system's profile call and turns a failure into an exception
 * naming key and file.
 */
#include "platform/profile.h"

#include <windows.h>

#include "platform/errors.h"

namespace platform {

void WriteProfileValue(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& value) {
  if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()))
    ThrowLastError("cannot write the key " + key + " of " + file);
}

}  // namespace platform
