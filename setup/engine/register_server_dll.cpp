/*
 * Runs the system's regsvr32 on one DLL in a child process and turns its exit code, or the
 * exception that kept it from running, into a result with a text for the log. Standard exceptions
 * end here, so a caller working through a list can go on to its next DLL.
 */
#include "setup/engine/register_server_dll.h"

#include <exception>

#include "platform/child_process.h"
#include "platform/system_paths.h"

namespace setup {
namespace {

std::string Hex(unsigned long value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x";
  // Goes from the top four bits down and keeps leading zeros, so the text has eight digits: 0x1F4
  // becomes 0x000001F4.
  for (int shift = 28; shift >= 0; shift -= 4)
    text += kDigits[(value >> shift) & 0xF];
  return text;
}

// regsvr32's exit codes for a DLL it could not register.
constexpr unsigned long kRegistered = 0;
constexpr unsigned long kNotLoaded = 3;
constexpr unsigned long kNoEntry = 4;
constexpr unsigned long kEntryFailed = 5;

}  // namespace

std::string RegsvrExitCodeMeaning(unsigned long exitCode) {
  switch (exitCode) {
    case kRegistered:
      return "registered";
    case kNotLoaded:
      return "the DLL did not load";
    case kNoEntry:
      return "the DLL has no DllRegisterServer";
    case kEntryFailed:
      return "DllRegisterServer failed";
    default:
      return "failed";
  }
}

ComponentRegistration RegisterServerDll(const std::string& fullPath,
                                        const std::function<void()>& whileWaiting) {
  try {
    const std::string regsvr32 = platform::SystemDirectory() + "\\regsvr32.exe";
    const unsigned long exitCode = platform::RunHiddenAndWait(
        regsvr32, "\"" + regsvr32 + "\" /s \"" + fullPath + "\"", whileWaiting);
    // Small codes are regsvr32's own, read best in decimal; others are exception statuses.
    const std::string code = exitCode < 256 ? std::to_string(exitCode) : Hex(exitCode);
    // Code 3 reads "regsvr32 exit code 3 (the DLL did not load)"; 0xC0000005 is above 255, so it
    // is shown in hex with "failed".
    return {exitCode == kRegistered,
            "regsvr32 exit code " + code + " (" + RegsvrExitCodeMeaning(exitCode) + ")"};
  } catch (const std::exception& error) {
    return {false, error.what()};
  }
}

}  // namespace setup
