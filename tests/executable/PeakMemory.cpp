// peak_memory LIMIT_MB COMMAND [ARGS...]: runs the command and reports the
// peak resident memory of it (and of the processes it waited for). Exits 0
// when the command exited 0 and stayed under LIMIT_MB, else says why and
// exits 1. A resource bound of the headless runs, not a timing.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: peak_memory LIMIT_MB COMMAND [ARGS...]\n");
    return 2;
  }
  const long limitMb = std::atol(argv[1]);
  const pid_t child = fork();
  if (child < 0) {
    std::perror("peak_memory: fork");
    return 1;
  }
  if (child == 0) {
    execvp(argv[2], argv + 2);
    std::perror("peak_memory: exec");
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("peak_memory: wait");
    return 1;
  }
  const long peakMb = usage.ru_maxrss / 1024;  // ru_maxrss is in kilobytes
  std::printf("peak_memory: peak resident memory %ld MB (limit %ld MB), %.1f s user, %.1f s system\n", peakMb,
              limitMb, static_cast<double>(usage.ru_utime.tv_sec) + usage.ru_utime.tv_usec * 1e-6,
              static_cast<double>(usage.ru_stime.tv_sec) + usage.ru_stime.tv_usec * 1e-6);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "peak_memory: %s did not exit cleanly (status %d)\n", argv[2], status);
    return 1;
  }
  if (peakMb >= limitMb) {
    std::fprintf(stderr, "peak_memory: %ld MB is over the limit of %ld MB\n", peakMb, limitMb);
    return 1;
  }
  return 0;
}
