/*
 * Runs HTTP GETs on one worker thread through a libcurl multi handle and passes the answers to a
 * main-thread queue. A request goes from send into incoming, is started and driven by run, and
 * becomes a response in finish, which deliver posts to the queue. The set of undelivered ids
 * decides whether a handler may run: an id enters in send and leaves once, by delivery, cancel or
 * destruction. Callers touch only the members under the mutex and wake the worker, which alone
 * handles the transfers.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/MainThreadQueue.h"
#include "engine/platform/detail/WebUrl.h"

namespace eng {

namespace {

constexpr const char* kTag = "HttpClient";

// Global setup has to come before other libcurl use and is not thread-safe in every build;
// call_once lets clients be constructed on different threads.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// deliver needs weak_from_this, so an Impl must be owned by a shared_ptr, as the HttpClient
// constructor arranges.
struct HttpClient::Impl : std::enable_shared_from_this<HttpClient::Impl> {
  // libcurl keeps raw pointers to this object and to errorText, so its address must not change
  // while the transfer runs. Holding it by unique_ptr ensures that when it moves between
  // containers.
  struct Transfer {
    uint64_t id = 0;
    HttpRequest request;
    std::string body;
    bool overCap = false;
    size_t maxBodyBytes = 0;
    CURL* easy = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
  };

  Impl(MainThreadQueue& q, HttpClientOptions o) : queue(q), options(o) {}

  MainThreadQueue& queue;
  const HttpClientOptions options;
  CURLM* multi = nullptr;
  std::thread worker;

  // Guarded by `mutex`; the worker owns everything else.
  mutable std::mutex mutex;
  // incoming and cancelled are mailboxes: callers append, and run swaps them out once per round.
  std::vector<std::unique_ptr<Transfer>> incoming;
  std::vector<uint64_t> cancelled;
  // Ids whose handler may still run. Removing an id is the claim on its delivery, so a cancel and
  // a delivery cannot both win.
  std::unordered_set<uint64_t> undelivered;
  uint64_t nextId = 1;
  bool stopping = false;

  // Keyed by the easy handle because that is how libcurl names a finished transfer.
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;

  // libcurl calls this for each chunk and treats a return value other than the chunk's size as an
  // error. With the default cap of 1048576 and 1048000 bytes stored, 576 more still fit and 577
  // abort. This also covers bodies whose length was not announced.
  static size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
      transfer->overCap = true;
      return 0;  // makes libcurl abort the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
  }

  // Hands the answer to the main thread. The task holds the client only
  // weakly, so that a client that is gone by then delivers nothing.
  void deliver(uint64_t id, HttpRequest& request, HttpResponse response) {
    std::weak_ptr<Impl> client = weak_from_this();
    queue.post([client, id, handler = std::move(request.onComplete), guard = std::move(request.guard),
                response = std::move(response)] {
      // The shared_ptr keeps Impl alive until the handler returns, even if the handler destroys
      // the client.
      std::shared_ptr<Impl> self = client.lock();
      if (!self) return;
      {
        // The lock ends before the handler runs, so the handler may call send or cancel on this
        // client without a deadlock.
        std::lock_guard lock(self->mutex);
        if (self->undelivered.erase(id) == 0) return;  // cancelled
      }
      // An unset guard means no condition. The id is already gone from undelivered, so a skipped
      // handler no longer counts as pending.
      if (guard && guard->expired()) return;
      if (handler) handler(response);
    });
  }

  // Runs on the worker and takes ownership. A failure to create the handle is still delivered, so
  // the caller is not left waiting.
  void start(std::unique_ptr<Transfer> transfer) {
    CURL* easy = curl_easy_init();
    if (!easy) {
      HttpResponse response{transfer->request.tag, transfer->request.url, 0, {}, "cannot create a transfer"};
      deliver(transfer->id, transfer->request, std::move(response));
      return;
    }
    transfer->easy = easy;
    transfer->maxBodyBytes = options.maxBodyBytes;
    curl_easy_setopt(easy, CURLOPT_URL, transfer->request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    // Keeps libcurl from using signals for timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A proxy cannot reach this machine's loopback services.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "TinyGarage");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_multi_add_handle(multi, easy);
    active.emplace(easy, std::move(transfer));
  }

  // Takes the transfer out of active, so it is freed at the end of this method. The handle leaves
  // the multi handle before its cleanup, as libcurl requires.
  void finish(CURL* easy, CURLcode result) {
    auto it = active.find(easy);
    if (it == active.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    active.erase(it);
    curl_multi_remove_handle(multi, easy);

    HttpResponse response;
    response.tag = transfer->request.tag;
    response.url = transfer->request.url;
    // CURLE_OK means a complete answer, whatever its status: a 404 arrives here with its body. The
    // body is moved over only in this branch, so a partial one is dropped.
    if (result == CURLE_OK) {
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
      response.body = std::move(transfer->body);
    } else {
      // When onBody stops a transfer, libcurl reports only a write error; the flag recovers the
      // real reason.
      if (transfer->overCap || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the body is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
      } else {
        response.error = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(result);
      }
      logWithLevel(LogLevel::Warning, kTag, "GET %s (%s) failed: %s", response.url.c_str(), response.tag.c_str(),
                   response.error.c_str());
    }
    // Cleanup comes while the transfer still exists, because the handle points to its errorText.
    curl_easy_cleanup(easy);
    deliver(transfer->id, transfer->request, std::move(response));
  }

  // Searches by id since the map is keyed by handle. Nothing is delivered, as cancel has already
  // removed the id; an id that finished earlier is simply not found.
  void abort(uint64_t id) {
    for (auto it = active.begin(); it != active.end(); ++it) {
      if (it->second->id != id) continue;
      curl_multi_remove_handle(multi, it->first);
      curl_easy_cleanup(it->first);
      active.erase(it);
      return;
    }
  }

  void run() {
    while (true) {
      std::vector<std::unique_ptr<Transfer>> fresh;
      std::vector<uint64_t> aborted;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        fresh.swap(incoming);
        aborted.swap(cancelled);
      }
      // Starting comes before aborting: a request sent and cancelled within one round must be in
      // active for abort to find it, or it would run to its end.
      for (auto& transfer : fresh) start(std::move(transfer));
      for (uint64_t id : aborted) abort(id);
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        // Both values are passed as copies because removing the handle in finish invalidates the
        // message.
        if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
      }
      // Wakes early for new requests, cancellations and the stop.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers still running at the stop are freed without an answer.
    for (auto& [easy, transfer] : active) {
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
    }
    active.clear();
  }
};

HttpClient* HttpClient::getInstance() {
  // Never destroyed: handlers may still be queued when the process ends.
  static HttpClient* instance = new HttpClient(Director::getInstance()->getMainThreadQueue());
  return instance;
}

HttpClient::HttpClient(MainThreadQueue& queue, HttpClientOptions options)
    : _impl(std::make_shared<Impl>(queue, options)) {
  initCurlOnce();
  _impl->multi = curl_multi_init();
  // The multi handle must exist before the thread starts. A raw pointer is enough for the worker
  // because the destructor joins it before releasing _impl.
  _impl->worker = std::thread([impl = _impl.get()] { impl->run(); });
}

// The order matters: the flag is set, the wakeup ends a poll that could last a second, and the
// multi handle is freed only after the worker has left it. Clearing undelivered makes tasks
// already in the queue return without calling their handlers.
HttpClient::~HttpClient() {
  {
    std::lock_guard lock(_impl->mutex);
    _impl->stopping = true;
    _impl->undelivered.clear();
  }
  curl_multi_wakeup(_impl->multi);
  _impl->worker.join();
  curl_multi_cleanup(_impl->multi);
}

uint64_t HttpClient::send(HttpRequest request) {
  uint64_t id = 0;
  {
    std::lock_guard lock(_impl->mutex);
    id = _impl->nextId++;
    // Registered before any path can deliver; otherwise the task would take the missing id for a
    // cancelled request.
    _impl->undelivered.insert(id);
  }
  if (request.url.empty()) {
    // The deployment switched this request off: nothing to report.
    HttpResponse response{request.tag, request.url, 0, {}, "no URL: the request is switched off"};
    // Even an answer known at once goes through the queue, so handlers see the same order of
    // events as for a real transfer.
    _impl->deliver(id, request, std::move(response));
    return id;
  }
  if (!isWebUrl(request.url)) {
    std::string error = "only http and https URLs are fetched";
    logWithLevel(LogLevel::Warning, kTag, "GET %s (%s) refused: %s", escapedForLog(request.url).c_str(),
                 escapedForLog(request.tag).c_str(), error.c_str());
    HttpResponse response{request.tag, request.url, 0, {}, error};
    _impl->deliver(id, request, std::move(response));
    return id;
  }
  auto transfer = std::make_unique<Impl::Transfer>();
  transfer->id = id;
  transfer->request = std::move(request);
  {
    std::lock_guard lock(_impl->mutex);
    _impl->incoming.push_back(std::move(transfer));
  }
  curl_multi_wakeup(_impl->multi);
  return id;
}

void HttpClient::cancel(uint64_t requestId) {
  {
    std::lock_guard lock(_impl->mutex);
    // A second cancel, or one after delivery, ends here and gives the worker nothing to do.
    if (_impl->undelivered.erase(requestId) == 0) return;
    _impl->cancelled.push_back(requestId);
  }
  curl_multi_wakeup(_impl->multi);
}

// Counts finished and refused requests too while their answers wait in the queue.
size_t HttpClient::pendingCount() const {
  std::lock_guard lock(_impl->mutex);
  return _impl->undelivered.size();
}

}  // namespace eng
