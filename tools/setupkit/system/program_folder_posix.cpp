/*
 * Resolves Linux's /proc/self/exe link to the program's real path and returns its folder; if that
 * fails, as without /proc, it raises InputError.
 */
#include <system_error>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/system/program_folder.h"

namespace setupkit {

std::filesystem::path RunningProgramFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", error);
  if (error)
    throw InputError("cannot tell where setupkit itself lies (/proc/self/exe): " + error.message());
  return self.parent_path();
}

}  // namespace setupkit
