/*
 * Does all its network work on one background thread, which takes connections one after another
 * and also runs the routes. For each it reads the request header, cuts out the path, looks up the
 * route, then either sends the reply and closes or keeps the socket until destruction. Tests may
 * add routes meanwhile because a mutex guards the map. The constructor returns with the socket
 * already listening, so url() can be used at once.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 (a free port), for tests of the
// HTTP client. Each connection gets one answer from the route for its
// path; a route may also hold the connection without answering. Stops
// and closes everything when destroyed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace eng::test {

class LoopbackHttpServer {
 public:
  // The bytes to send back, or nullopt to hold the connection silently.
  using Route = std::function<std::optional<std::string>()>;

  // Each extra header must bring its own line end, as in "Location: /ok\r\n", because the blank
  // line that ends the header follows directly.
  static std::string answer(int status, const std::string& body, const std::string& extraHeaders = "") {
    return "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
  }

  LoopbackHttpServer() {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname then reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(_listener, 16) != 0 || ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      std::abort();
    }
    _port = ntohs(address.sin_port);
    // Started last, since the thread uses the listener straight away.
    _thread = std::thread([this] { serve(); });
  }

  ~LoopbackHttpServer() {
    // The thread must be joined before the sockets are closed, because it still uses them until it
    // sees the flag.
    _stopping = true;
    _thread.join();
    for (int fd : _held) ::close(fd);
    ::close(_listener);
  }

  void route(const std::string& path, Route route) {
    std::lock_guard lock(_mutex);
    _routes[path] = std::move(route);
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
  int requestCount() const { return _requests; }

 private:
  void serve() {
    while (!_stopping) {
      pollfd waiting{_listener, POLLIN, 0};
      // The 20 ms limit brings the loop back to the stop flag when nobody connects.
      if (::poll(&waiting, 1, 20) <= 0) continue;
      int client = ::accept(_listener, nullptr, nullptr);
      if (client < 0) continue;
      ++_requests;
      std::string request = readRequest(client);
      std::string path = request.substr(0, request.find("\r\n"));
      size_t start = path.find(' ');
      // For "GET /pub.txt HTTP/1.1" the spaces are at 3 and 12, so 12 - 3 - 1 = 8 characters from
      // position 4 give "/pub.txt".
      path = start == std::string::npos ? "" : path.substr(start + 1, path.find(' ', start + 1) - start - 1);
      Route route;
      {
        std::lock_guard lock(_mutex);
        auto it = _routes.find(path);
        // Copied so that the route runs after the lock is released and can be replaced meanwhile.
        if (it != _routes.end()) route = it->second;
      }
      std::optional<std::string> reply = route ? route() : answer(404, "no route");
      if (!reply) {
        _held.push_back(client);
        continue;
      }
      for (size_t sent = 0; sent < reply->size();) {
        // One send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error return; otherwise SIGPIPE could end the test process.
        ssize_t n = ::send(client, reply->data() + sent, reply->size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;  // the client gave up (body cap): fine
        sent += static_cast<size_t>(n);
      }
      ::close(client);
    }
  }

  static std::string readRequest(int client) {
    std::string request;
    char buffer[2048];
    // Reading stops at the blank line after the headers, at 64 KiB, after two seconds of silence
    // or when the client closes; what has arrived by then is returned.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      pollfd readable{client, POLLIN, 0};
      if (::poll(&readable, 1, 2000) <= 0) break;
      ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    return request;
  }

  int _listener = -1;
  int _port = 0;
  std::atomic<bool> _stopping{false};
  std::atomic<int> _requests{0};
  std::mutex _mutex;
  std::map<std::string, Route> _routes;
  // Touched by the serving thread alone until the join, so it needs no lock.
  std::vector<int> _held;
  std::thread _thread;
};

}  // namespace eng::test
