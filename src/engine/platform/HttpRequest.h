#pragma once
// One GET request for HttpClient and the answer its handler receives.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {

struct HttpResponse {
  std::string tag;
  std::string url;
  // The server's status code when a complete answer arrived (200, 404 ...);
  // 0 when there is no complete answer (refused URL, no connection,
  // timeout, body over the cap, too many redirects). A body is never cut
  // short: a failed transfer has an empty body.
  long responseCode = 0;
  std::string body;
  // Why there is no complete answer; empty when there is one.
  std::string error;
  bool succeeded() const { return error.empty(); }
};

struct HttpRequest {
  // http:// or https:// only; anything else completes at once as refused
  // (logged). An empty URL means the request is switched off (deployment
  // settings): it completes with code 0 and no log line.
  std::string url;
  std::string tag;
  // Runs on the main thread when the queue is drained, at most once.
  std::function<void(const HttpResponse&)> onComplete;
  // When set, the handler runs only if the guarded object is still alive
  // at delivery time. A caller that can go away first (a scene) holds the
  // shared_ptr as a member and passes a weak_ptr to it here; the handler
  // may then capture the caller's `this`. Callers that live as long as the
  // process (singletons) leave it empty.
  std::optional<std::weak_ptr<const void>> guard = std::nullopt;
};

}  // namespace eng
