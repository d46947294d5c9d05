#pragma once
// Whether a remote host answers: a TCP connection to the host and port of
// a URL, made on a worker thread with a short timeout. The answer is
// cached; asking never blocks. Until the first check has finished, and
// for a URL without a host, the answer is "not reachable".

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace eng {

struct NetworkProbeOptions {
  std::chrono::milliseconds connectTimeout{1500};
  // An answer older than this starts a new check (the old one is given
  // until the new one finishes).
  std::chrono::milliseconds maxAge{60000};
};

class NetworkProbe {
 public:
  explicit NetworkProbe(std::string url, NetworkProbeOptions options = {});
  ~NetworkProbe();
  NetworkProbe(const NetworkProbe&) = delete;
  NetworkProbe& operator=(const NetworkProbe&) = delete;

  // The cached answer; starts a check when there is none or it is stale.
  bool isReachable();
  // Blocks until no check is running (tests).
  void waitForCheck();

  // "host" and "port" of an http(s) URL; nullopt when it has none.
  struct Endpoint {
    std::string host;
    std::string port;
  };
  static std::optional<Endpoint> endpointOf(const std::string& url);

 private:
  void check(Endpoint endpoint);

  const std::optional<Endpoint> _endpoint;
  const NetworkProbeOptions _options;
  std::mutex _mutex;
  std::condition_variable _checkDone;
  bool _reachable = false;
  bool _checking = false;
  bool _stopping = false;
  std::optional<std::chrono::steady_clock::time_point> _answeredAt;
  std::thread _worker;
};

}  // namespace eng
