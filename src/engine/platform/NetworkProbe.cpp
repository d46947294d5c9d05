/*
 * Finds out whether a TCP connection to a URL's host can be made, without holding the caller up
 * for the network. isReachable() gives the cached answer and, when that is missing or old, starts
 * check() on a worker thread. The worker looks up and connects without the lock, then takes _mutex
 * to store the result and clear _checking, the flag that keeps two checks from overlapping.
 */
#include "engine/platform/NetworkProbe.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace eng {

namespace {

bool connects(const addrinfo& address, std::chrono::milliseconds timeout) {
  int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
  if (fd < 0) return false;
  bool connected = ::connect(fd, address.ai_addr, address.ai_addrlen) == 0;
  if (!connected && errno == EINPROGRESS) {
    pollfd writable{fd, POLLOUT, 0};
    if (::poll(&writable, 1, static_cast<int>(timeout.count())) == 1) {
      int error = 0;
      socklen_t length = sizeof error;
      // poll also wakes for a refused connection; SO_ERROR is 0 only when the connection was made.
      connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
  }
  ::close(fd);
  return connected;
}

}  // namespace

std::optional<NetworkProbe::Endpoint> NetworkProbe::endpointOf(const std::string& url) {
  std::string rest;
  std::string port;
  if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
    port = "80";
  } else if (url.rfind("https://", 0) == 0) {
    rest = url.substr(8);
    port = "443";
  } else {
    return std::nullopt;
  }
  // After the scheme, user@host:8443/info is cut to user@host:8443, then to host and 8443. A port
  // given here replaces the scheme's default.
  std::string authority = rest.substr(0, rest.find_first_of("/?#"));
  if (size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
  std::string host = authority;
  if (!authority.empty() && authority.front() == '[') {  // [v6 address]:port
    size_t close = authority.find(']');
    if (close == std::string::npos) return std::nullopt;
    host = authority.substr(1, close - 1);
    if (close + 1 < authority.size() && authority[close + 1] == ':') port = authority.substr(close + 2);
  } else if (size_t colon = authority.rfind(':'); colon != std::string::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (host.empty() || port.empty()) return std::nullopt;
  return Endpoint{host, port};
}

NetworkProbe::NetworkProbe(std::string url, NetworkProbeOptions options)
    : _endpoint(endpointOf(url)), _options(options) {}

NetworkProbe::~NetworkProbe() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  // Joined outside the lock, because check() needs the lock to finish. A running check is not cut
  // short, so this can wait for it.
  if (_worker.joinable()) _worker.join();
}

bool NetworkProbe::isReachable() {
  std::lock_guard lock(_mutex);
  if (!_endpoint) return false;
  auto now = std::chrono::steady_clock::now();
  bool stale = !_answeredAt || now - *_answeredAt > _options.maxAge;
  if (stale && !_checking && !_stopping) {
    _checking = true;
    // The previous worker has finished (it cleared _checking).
    if (_worker.joinable()) _worker.join();
    _worker = std::thread([this, endpoint = *_endpoint] { check(endpoint); });
  }
  return _reachable;
}

void NetworkProbe::waitForCheck() {
  std::unique_lock lock(_mutex);
  _checkDone.wait(lock, [this] { return !_checking; });
}

void NetworkProbe::check(Endpoint endpoint) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* addresses = nullptr;
  bool reachable = false;
  if (::getaddrinfo(endpoint.host.c_str(), endpoint.port.c_str(), &hints, &addresses) == 0) {
    // Each address gets the full timeout: three silent ones take about 4.5 seconds at the default
    // 1500 ms.
    for (addrinfo* a = addresses; a && !reachable; a = a->ai_next) reachable = connects(*a, _options.connectTimeout);
    ::freeaddrinfo(addresses);
  }
  std::lock_guard lock(_mutex);
  _reachable = reachable;
  // Set after a failure too, so "not reachable" is also kept for maxAge.
  _answeredAt = std::chrono::steady_clock::now();
  _checking = false;
  _checkDone.notify_all();
}

}  // namespace eng
