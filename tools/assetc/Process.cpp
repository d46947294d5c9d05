/*
 * Runs a program, waits for it and turns failure into a BuildError that carries its stderr text.
 * That text goes to a temporary file, not a pipe, so a talkative child cannot block while the
 * parent waits.
 */
#include "assetc/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "assetc/BuildError.h"

extern char** environ;

namespace assetc {

void runProgram(const std::vector<std::string>& argv, const std::string& sourceForErrors) {
  char errorTemplate[] = "/tmp/assetc-stderr-XXXXXX";
  const int errorFd = mkstemp(errorTemplate);
  if (errorFd < 0) {
    throw BuildError(sourceForErrors, "cannot create a temporary file for " + argv[0]);
  }
  // The open descriptor keeps the file usable without its name, and the system drops it once the
  // last descriptor closes.
  unlink(errorTemplate);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // posix_spawnp finds the end of the argument list by this null pointer.
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    close(errorFd);
    throw BuildError(sourceForErrors, "cannot run " + argv[0] + " (is scripts/setup done?)");
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A program ended by a signal has no exit status and counts as failed too.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::string output;
    char buffer[512];
    // The child's stderr shares this descriptor's file offset, which its output has moved, so
    // reading must go back to the start.
    lseek(errorFd, 0, SEEK_SET);
    ssize_t n = 0;
    while ((n = read(errorFd, buffer, sizeof buffer)) > 0 && output.size() < 2000) output.append(buffer, static_cast<size_t>(n));
    close(errorFd);
    while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
    throw BuildError(sourceForErrors, argv[0] + " failed: " + output);
  }
  close(errorFd);
}

}  // namespace assetc
