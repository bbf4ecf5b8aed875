/*
 * Asks isatty about each stream separately, as one can be redirected without the other.
 */
#include <unistd.h>

#include "tools/setupkit/system/terminal.h"

namespace setupkit {

bool StandardOutputIsTerminal() {
  return ::isatty(STDOUT_FILENO) == 1;
}

bool StandardErrorIsTerminal() {
  return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace setupkit
