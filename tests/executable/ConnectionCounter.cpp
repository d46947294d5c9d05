// connection_counter: runs the game against a server on this machine's
// loopback and counts every connection made to it.
//
//   connection_counter EXPECT BASE_DEPLOYMENT OUT_DIR [--absent FILE]... -- EXE ARGS...
//
// The server answers the two remote files as the publisher would (so a run
// that may fetch does), and every link prefix of the deployment points at it
// too. The deployment given to the game is BASE_DEPLOYMENT with those URLs,
// written to OUT_DIR/deployment.json and passed with --deployment.
// EXPECT is "0" (no connection at all) or "some" (at least one: the check
// that the counter sees what the game does). Each --absent FILE must not
// exist after the run. Prints one line with the count; exits 0 when the
// run ended well and the count is as expected, 1 otherwise.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kGameInfo =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>isValid</key><true/>"
    "<key>isValidAndroid</key><true/><key>percentInter</key><real>1.0</real></dict></plist>\n";

int listenOnLoopback(int& port) {
  int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 64) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return -1;
  port = ntohs(address.sin_port);
  return listener;
}

// Reads a request (or nothing: the network probe only connects) and answers.
void serve(int client) {
  std::string request;
  char buffer[2048];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    pollfd readable{client, POLLIN, 0};
    if (::poll(&readable, 1, 500) <= 0) break;
    ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
  }
  if (!request.empty()) {
    std::string body = request.find(" /pub.txt ") != std::string::npos ? "other;pub:Loopback;page;1\n" : kGameInfo;
    std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: close\r\n\r\n" + body;
    (void)::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
  }
  ::close(client);
}

bool writeDeployment(const std::string& base, const std::string& out, int port) {
  std::ifstream in(base);
  std::stringstream text;
  text << in.rdbuf();
  rapidjson::Document document;
  document.Parse(text.str().c_str());
  if (document.HasParseError() || !document.IsObject()) return false;
  auto& a = document.GetAllocator();
  const std::string root = "http://127.0.0.1:" + std::to_string(port) + "/";
  auto set = [&](const char* group, const char* field, const std::string& value) {
    if (!document.HasMember(group)) document.AddMember(rapidjson::Value(group, a), rapidjson::Value(rapidjson::kObjectType), a);
    rapidjson::Value& object = document[group];
    if (object.HasMember(field)) object.RemoveMember(field);
    object.AddMember(rapidjson::Value(field, a), rapidjson::Value(value.c_str(), a), a);
  };
  set("remote", "publisherInfoUrl", root + "pub.txt");
  set("remote", "gameInfoUrl", root + "info.plist");
  set("store", "shareLink", root + "share");
  set("store", "detailsWebPrefix", root + "details?id=");
  set("store", "searchWebPrefix", root + "search?q=");
  set("store", "otherStoreReviewPrefix", root + "review/");
  set("store", "otherStoreAppLinkPrefix", root + "app/");
  set("social", "webPagePrefix", root + "social/");
  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
  document.Accept(writer);
  std::ofstream(out) << buffer.GetString() << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: connection_counter 0|some BASE_DEPLOYMENT OUT_DIR [--absent FILE]... -- EXE ARGS...\n");
    return 2;
  }
  const std::string expect = argv[1];
  const std::string base = argv[2];
  const std::filesystem::path outDir = argv[3];
  std::vector<std::string> absent;
  int i = 4;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
    if (std::strcmp(argv[i], "--absent") == 0 && i + 1 < argc) absent.push_back(argv[++i]);
  if (i + 1 >= argc) return 2;
  std::vector<std::string> command(argv + i + 1, argv + argc);

  std::error_code ec;
  std::filesystem::remove_all(outDir, ec);
  std::filesystem::create_directories(outDir);
  int port = 0;
  int listener = listenOnLoopback(port);
  const std::string deployment = (outDir / "deployment.json").string();
  if (listener < 0 || !writeDeployment(base, deployment, port)) {
    std::fprintf(stderr, "connection_counter: cannot listen or cannot read %s\n", base.c_str());
    return 1;
  }
  command.push_back("--deployment");
  command.push_back(deployment);

  pid_t child = ::fork();
  if (child == 0) {
    ::close(listener);
    std::vector<char*> args;
    for (std::string& arg : command) args.push_back(arg.data());
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    std::perror("connection_counter: exec");
    _exit(127);
  }

  int connections = 0;
  int status = 0;
  for (;;) {
    pollfd waiting{listener, POLLIN, 0};
    if (::poll(&waiting, 1, 20) == 1) {
      int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) {
        ++connections;
        serve(client);
      }
    }
    if (::waitpid(child, &status, WNOHANG) == child) break;
  }
  ::close(listener);

  bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!ok) std::printf("connection_counter: the game did not end well (status %d)\n", status);
  bool countOk = expect == "0" ? connections == 0 : connections > 0;
  std::printf("connection_counter: %d connections to the loopback server (expected %s)\n", connections,
              expect == "0" ? "none" : "some");
  for (const std::string& file : absent) {
    if (std::filesystem::exists(file)) {
      std::printf("connection_counter: %s exists but should not\n", file.c_str());
      countOk = false;
    }
  }
  if (ok && countOk) std::printf("connection_counter: PASS\n");
  return ok && countOk ? 0 : 1;
}
