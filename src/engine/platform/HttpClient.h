#pragma once
// HTTP GET on libcurl. Transfers run on one worker thread, several at a
// time; each handler runs later on the main thread, when the main-thread
// queue is drained (once per frame by the director).
//
// Every answer is outside input: connect and total timeouts, a cap on the
// body size, a bounded number of redirects, and only http and https (for
// the first URL and for every redirect). A failed transfer is logged once
// and reaches its handler with response code 0 and an empty body, so a
// handler that checks for 200 leaves its state alone.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/platform/HttpRequest.h"

namespace eng {

class MainThreadQueue;

struct HttpClientOptions {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  size_t maxBodyBytes = 1u << 20;
  long maxRedirects = 3;
};

class HttpClient {
 public:
  // The process's client; its handlers go to the director's queue.
  static HttpClient* getInstance();

  explicit HttpClient(MainThreadQueue& queue, HttpClientOptions options = {});
  // Stops the worker and aborts what is in flight; no handler of this
  // client runs afterwards, even one already posted to the queue.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET. The id can cancel it.
  uint64_t send(HttpRequest request);
  // The handler of that request will not run (harmless for unknown or
  // finished ids).
  void cancel(uint64_t requestId);

  // Requests sent and not yet delivered to the main thread.
  size_t pendingCount() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> _impl;
};

}  // namespace eng
