// Replaces libstdc++'s verbose terminate handler in the two programs. That handler prints the
// type of an uncaught exception to standard error, which a GUI program does not have, and links
// the C++ name demangler and the printf family with it (about 70 KB of each program). An uncaught
// exception ends the process here as it does there, through abort.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  std::abort();
}

}  // namespace __gnu_cxx
