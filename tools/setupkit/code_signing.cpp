/*
 * Signs a program by running an external signing tool as a child process. SignProgram has
 * SignArguments build the command line, Run start the tool and wait for it, and Tail pick the
 * reason for a failure out of the tool's log. The log sits beside the output file and is removed
 * once the tool has ended, so Tail must read it before that. A nonzero status becomes an
 * InputError.
 */
#include "tools/setupkit/code_signing.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/file_io.h"

// Handed to the child unchanged, so the tool sees the same environment as this process.
extern char** environ;

namespace setupkit {
namespace {

// Each argument stays a separate string and no shell is involved, so spaces or quotes in paths
// need no escaping.
std::vector<std::string> SignArguments(const SigningOptions& options,
                                       const std::filesystem::path& in,
                                       const std::filesystem::path& out) {
  std::vector<std::string> arguments = {options.Tool, "sign", "-h", "sha256"};
  // With a separate key the certificate goes in by -certs; otherwise one PKCS#12 file supplies
  // both.
  if (options.Key) {
    arguments.insert(arguments.end(),
                     {"-certs", options.Certificate.string(), "-key", options.Key->string()});
  } else {
    arguments.insert(arguments.end(), {"-pkcs12", options.Certificate.string()});
  }
  if (options.PasswordFile)
    arguments.insert(arguments.end(), {"-readpass", options.PasswordFile->string()});
  if (!options.Description.empty())
    arguments.insert(arguments.end(), {"-n", options.Description});
  if (!options.TimestampUrl.empty())
    arguments.insert(arguments.end(), {"-ts", options.TimestampUrl});
  arguments.insert(arguments.end(), {"-in", in.string(), "-out", out.string()});
  return arguments;
}

// Runs `arguments` with its output going to `log`; returns its exit status. The program's
// standard input is the null device, so that a tool asking for a password fails instead of
// waiting for a user.
int Run(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The log is created readable by its owner only, and emptied if it exists.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // File actions run in the order they were added: standard output must already be the log when
  // standard error is made a copy of it.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<char*> argv;
  // The pointers refer into `arguments`, which outlives the spawn call; the list must end with a
  // null.
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  // posix_spawnp searches PATH for a bare name and returns the error number itself instead of
  // setting errno.
  const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) {
    throw InputError("cannot run " + arguments[0] + ": " + std::strerror(started) +
                     (started == ENOENT ? " (apt-get install osslsigncode)" : ""));
  }
  int status = 0;
  // A signal arriving during the wait interrupts it without the child having ended, so the wait is
  // repeated.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR)
      throw InputError("cannot wait for " + arguments[0] + ": " + std::strerror(errno));
  }
  // A child killed by a signal gets the shell's convention: signal 9 gives 137, which the caller
  // treats as a failure like any other nonzero status.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The last lines of what the tool printed: its reason for failing.
std::string Tail(const std::filesystem::path& log) {
  std::string text;
  try {
    const common::Bytes bytes = ReadWholeFile(log);
    text.assign(bytes.begin(), bytes.end());
  } catch (const InputError&) {
    return "it printed nothing";
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  constexpr std::size_t kLimit = 600;
  // Keeps the end, where the final message stands: 1000 bytes become "..." and the last 600.
  if (text.size() > kLimit)
    text = "..." + text.substr(text.size() - kLimit);
  return text.empty() ? "it printed nothing" : text;
}

}  // namespace

void SignProgram(const SigningOptions& options, const std::filesystem::path& unsignedProgram,
                 const std::filesystem::path& signedProgram) {
  const std::filesystem::path log = signedProgram.string() + ".log";
  const int status = Run(SignArguments(options, unsignedProgram, signedProgram), log);
  std::string reason;
  if (status != 0)
    reason = Tail(log);
  // The error_code overload keeps a failed removal from throwing and hiding the outcome of the
  // signing.
  std::error_code ignored;
  std::filesystem::remove(log, ignored);
  if (status != 0) {
    std::filesystem::remove(signedProgram, ignored);
    throw InputError("cannot sign " + unsignedProgram.string() + " with " +
                     options.Certificate.string() + ": " + options.Tool + " exited with " +
                     std::to_string(status) + ": " + reason);
  }
}

}  // namespace setupkit
