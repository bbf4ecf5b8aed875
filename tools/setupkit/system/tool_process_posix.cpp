/*
 * Starts a program with posix_spawnp, its standard streams redirected by file actions, waits for
 * it and turns its end into one number.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/system/tool_process.h"

extern char** environ;

namespace setupkit {

int RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // File actions run in the order they were added, so standard output is already the log when it
  // is copied here. Both then share one file position and do not overwrite each other.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  // The null pointer ends the list; the others point into `arguments`, which outlives the call.
  argv.push_back(nullptr);
  pid_t child = 0;
  // The error is the return value here, not errno.
  const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) {
    throw InputError("cannot run " + arguments[0] + ": " + std::strerror(started) +
                     (started == ENOENT ? " (apt-get install osslsigncode)" : ""));
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR)
      throw InputError("cannot wait for " + arguments[0] + ": " + std::strerror(errno));
  }
  // A tool that exits with 3 gives 3; one ended by signal 9 gives 137, as in a shell.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace setupkit
