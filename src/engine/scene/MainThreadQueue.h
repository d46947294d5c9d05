#pragma once
// Work handed to the main thread from other threads (HTTP transfers, the
// ads SDK layer). post() may be called from any thread; the director
// drains the queue once per frame, on the main thread, before the
// scheduler runs.

#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
 public:
  void post(std::function<void()> task);
  // Runs every task posted before the call, in order. Tasks posted while
  // draining wait for the next drain.
  void drain();
  // Drops what is pending without running it (tests, shutdown).
  void clear();
  size_t pending() const;

 private:
  mutable std::mutex _mutex;
  std::vector<std::function<void()>> _tasks;
};

}  // namespace eng
