/*
 * Sends requests from HttpClient to a loopback server in the same process and checks what reaches
 * the handlers. A finished transfer puts its answer in a MainThreadQueue, and the handler runs
 * only when that queue is drained. The two wait helpers separate these moments: one waits for
 * answers to be queued and leaves them there, the other drains until a condition holds. Handlers
 * capture test locals by reference, so a client or its pending answers must not deliver after
 * those locals are gone.
 */
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LoopbackHttpServer.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/MainThreadQueue.h"

namespace {

using eng::HttpClient;
using eng::HttpClientOptions;
using eng::HttpRequest;
using eng::HttpResponse;
using eng::test::LoopbackHttpServer;
using namespace std::chrono_literals;

// Drains the queue, as the frame loop would, until `done` or a deadline.
// Waits, without draining, until `count` answers are queued.
bool waitForQueued(eng::MainThreadQueue& queue, size_t count) {
  // The steady clock keeps the deadline right even if the system time is changed during the wait.
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (queue.pending() < count) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// The condition is tested before each drain, so nothing is drained once it holds. False means the
// limit passed first; the caller has to check it, as no expectation fails in here.
template <class Done>
bool drainUntil(eng::MainThreadQueue& queue, Done done, std::chrono::milliseconds limit = 10s) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    queue.drain();
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

class HttpClientTest : public ::testing::Test {
 protected:
  // One request, answered through the queue; the handler must run once.
  HttpResponse fetch(HttpClient& client, const std::string& url) {
    // Both locals are captured by reference and filled in while this function drains, on the same
    // thread, so they need no lock.
    std::optional<HttpResponse> answer;
    int calls = 0;
    client.send({url, "GET test1", [&](const HttpResponse& r) {
                   answer = r;
                   ++calls;
                 }});
    EXPECT_TRUE(drainUntil(queue, [&] { return answer.has_value(); })) << url;
    // One more drain gives a second delivery that is already queued the chance to run before the
    // calls are counted.
    queue.drain();
    EXPECT_EQ(calls, 1);
    // After a timeout there is no answer, and reading the empty optional would be undefined; a
    // default response lets the caller's own checks go on.
    return answer.value_or(HttpResponse{});
  }

  // Fixture members are destroyed after the test body, so the queue outlives each client declared
  // in a test.
  eng::MainThreadQueue queue;
  LoopbackHttpServer server;
};

// One row of the exchange table. A row that expects an error also expects code 0 and an empty
// body, even where the server began with status 200, because a partial answer is not handed over.
struct Exchange {
  const char* name;
  std::string path;
  std::function<std::optional<std::string>()> reply;
  long expectedCode;
  std::string expectedBody;
  const char* errorFragment;  // "" for a complete answer
};

class HttpClientExchangeTest : public HttpClientTest, public ::testing::WithParamInterface<Exchange> {};

TEST_P(HttpClientExchangeTest, HandlerGetsTheCompleteAnswerOrCodeZeroAndNoBody) {
  const Exchange& e = GetParam();
  server.route(e.path, e.reply);
  // These two are targets for the redirect rows. For the "RedirectLoop" row, /loop replaces the
  // row's own route with an equal one.
  server.route("/ok", [] { return LoopbackHttpServer::answer(200, "A;B;C;D"); });
  server.route("/loop", [] { return LoopbackHttpServer::answer(302, "", "Location: /loop\r\n"); });
  // The cap is 1u << 20, or 1048576 bytes. The table has a body of exactly that size, which
  // passes, and one of 1048577, which fails.
  HttpClient client(queue, HttpClientOptions{.connectTimeoutMs = 2000, .totalTimeoutMs = 5000, .maxBodyBytes = 1u << 20});
  eng::LogCapture log;
  HttpResponse r = fetch(client, server.url(e.path));
  EXPECT_EQ(r.responseCode, e.expectedCode);
  EXPECT_EQ(r.body, e.expectedBody);
  EXPECT_EQ(r.tag, "GET test1");
  // Looks at the first character, which is the terminator when the row expects no error.
  if (*e.errorFragment) {
    EXPECT_NE(r.error.find(e.errorFragment), std::string::npos) << r.error;
    EXPECT_EQ(log.count("failed"), 1);
  } else {
    // Success means a complete answer, whatever its status: the 404 row must pass here too, with
    // its body intact and nothing logged.
    EXPECT_TRUE(r.succeeded()) << r.error;
    EXPECT_TRUE(log.lines().empty());
  }
}

// The length of 9 is needed because of the zero byte in the middle, where the literal would
// otherwise end.
const std::string kBinary("\x89PNG\0\xff\r\n\x1a", 9);

INSTANTIATE_TEST_SUITE_P(
    Exchanges, HttpClientExchangeTest,
    ::testing::Values(
        Exchange{"Success", "/pub.txt", [] { return LoopbackHttpServer::answer(200, "A;B;C;D"); }, 200, "A;B;C;D", ""},
        Exchange{"NotFound", "/missing", [] { return LoopbackHttpServer::answer(404, "gone"); }, 404, "gone", ""},
        Exchange{"BinaryBody", "/bin", [] { return LoopbackHttpServer::answer(200, kBinary); }, 200, kBinary, ""},
        Exchange{"BodyExactlyAtTheCap", "/cap",
                 [] { return LoopbackHttpServer::answer(200, std::string(1u << 20, 'x')); }, 200,
                 std::string(1u << 20, 'x'), ""},
        Exchange{"DeclaredBodyOverTheCap", "/big",
                 [] { return LoopbackHttpServer::answer(200, std::string((1u << 20) + 1, 'x')); }, 0, "",
                 "larger than"},
        Exchange{"UndeclaredBodyOverTheCap", "/stream",
                 [] {
                   // Without a Content-Length the client cannot refuse up front and must count
                   // while it receives. The body is 50 times the cap, so the client closes early
                   // and the server's send loop stops on the error.
                   return std::optional<std::string>("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" +
                                                     std::string(50u << 20, 'x'));
                 },
                 0, "", "larger than"},
        Exchange{"RedirectFollowed", "/moved", [] { return LoopbackHttpServer::answer(302, "", "Location: /ok\r\n"); },
                 200, "A;B;C;D", ""},
        Exchange{"RedirectLoop", "/loop", [] { return LoopbackHttpServer::answer(302, "", "Location: /loop\r\n"); }, 0,
                 "", "redirect"},
        Exchange{"RedirectToAnotherScheme", "/ftp",
                 [] { return LoopbackHttpServer::answer(302, "", "Location: file:///etc/passwd\r\n"); }, 0, "",
                 "file"},
        Exchange{"GarbageInsteadOfHttp", "/garbage", [] { return std::optional<std::string>(std::string(64, '\x01')); },
                 0, "", "HTTP/0.9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
  // The empty optional makes the server accept the connection and hold it. Connecting succeeds, so
  // it is the total limit of 500 ms that ends the request.
  server.route("/silent", [] { return std::optional<std::string>(); });
  HttpClient client(queue, HttpClientOptions{.connectTimeoutMs = 300, .totalTimeoutMs = 500});
  eng::LogCapture log;
  HttpResponse r = fetch(client, server.url("/silent"));
  EXPECT_EQ(r.responseCode, 0);
  EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
  EXPECT_EQ(log.count("failed"), 1);
}

TEST_F(HttpClientTest, OnlyWebUrlsAreFetched) {
  HttpClient client(queue);
  for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "http://",
                                "127.0.0.1/no-scheme"}) {
    // A new capture for each URL makes the count of 1 apply to that URL alone.
    eng::LogCapture log;
    HttpResponse r = fetch(client, url);
    EXPECT_EQ(r.responseCode, 0) << url;
    EXPECT_FALSE(r.succeeded()) << url;
    EXPECT_EQ(log.count("refused"), 1) << url;
  }
  EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(HttpClientTest, EmptyUrlIsASwitchedOffRequestAndQuiet) {
  HttpClient client(queue);
  eng::LogCapture log;
  // An empty URL still gets its answer through the queue, so a caller waiting for its handler is
  // not left hanging.
  HttpResponse r = fetch(client, "");
  EXPECT_EQ(r.responseCode, 0);
  EXPECT_FALSE(r.succeeded());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(HttpClientTest, HandlerRunsOnlyWhenTheQueueIsDrainedOnTheDrainingThread) {
  server.route("/pub.txt", [] { return LoopbackHttpServer::answer(200, "A;B;C;D"); });
  HttpClient client(queue);
  std::thread::id handlerThread;
  bool called = false;
  client.send({server.url("/pub.txt"), "GET test1", [&](const HttpResponse&) {
                 handlerThread = std::this_thread::get_id();
                 called = true;
               }});
  // The answer is known to be waiting at this point, so `called` being false shows that delivery
  // depends on the drain and not on a slow transfer.
  ASSERT_TRUE(waitForQueued(queue, 1));
  EXPECT_FALSE(called);
  queue.drain();
  EXPECT_TRUE(called);
  EXPECT_EQ(handlerThread, std::this_thread::get_id());
  EXPECT_EQ(client.pendingCount(), 0u);
}

// A scene-like caller: the handler writes into the object, which is gone
// by the time the answer is delivered.
struct Caller {
  explicit Caller(int& deliveries) : deliveries(deliveries) {}
  void onAnswer(const HttpResponse& response) {
    body = response.body;
    ++deliveries;
  }
  // A lifetime token: it dies with the object, and the request's guard refers to it. The number
  // inside is not read.
  std::shared_ptr<int> lifetime = std::make_shared<int>(0);
  std::string body;
  // The counter belongs to the test, so it can still be read after a caller has been destroyed.
  int& deliveries;
};

TEST_F(HttpClientTest, HandlerOfACallerThatIsGoneDoesNotRun) {
  server.route("/pub.txt", [] { return LoopbackHttpServer::answer(200, "A;B;C;D"); });
  HttpClient client(queue);
  int deliveries = 0;
  auto survivor = std::make_unique<Caller>(deliveries);
  auto leaver = std::make_unique<Caller>(deliveries);
  for (Caller* caller : {survivor.get(), leaver.get()}) {
    // The lambda holds a raw pointer, which does not keep the caller alive. Only the guard stops
    // the handler from running on a destroyed object.
    HttpRequest request{server.url("/pub.txt"), "GET test1", [caller](const HttpResponse& r) { caller->onAnswer(r); }};
    request.guard = caller->lifetime;
    client.send(std::move(request));
  }
  // Both answers are queued before one caller goes away, so the guard has to be checked at
  // delivery; a check when sending or queueing would come too early.
  ASSERT_TRUE(waitForQueued(queue, 2));
  leaver.reset();
  queue.drain();
  EXPECT_EQ(deliveries, 1);
  EXPECT_EQ(survivor->body, "A;B;C;D");
}

TEST_F(HttpClientTest, CancelledRequestDeliversNothing) {
  server.route("/silent", [] { return std::optional<std::string>(); });
  server.route("/pub.txt", [] { return LoopbackHttpServer::answer(200, "A;B;C;D"); });
  HttpClient client(queue);
  int calls = 0;
  // The two requests cover different stages: this one stays open on the server, while the other
  // may be answered before it is cancelled.
  uint64_t silent = client.send({server.url("/silent"), "a", [&](const HttpResponse&) { ++calls; }});
  uint64_t answered = client.send({server.url("/pub.txt"), "b", [&](const HttpResponse&) { ++calls; }});
  client.cancel(answered);
  client.cancel(silent);
  client.cancel(12345);  // unknown ids are harmless
  // Cancelling takes effect at once for the count, without waiting for a drain.
  EXPECT_EQ(client.pendingCount(), 0u);
  // Gives the answer to /pub.txt time to arrive if cancelling had not stopped it; without the
  // pause, zero calls would prove little.
  std::this_thread::sleep_for(200ms);
  queue.drain();
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsTransfersAndDropsQueuedAnswers) {
  server.route("/silent", [] { return std::optional<std::string>(); });
  server.route("/pub.txt", [] { return LoopbackHttpServer::answer(200, "A;B;C;D"); });
  int calls = 0;
  auto started = std::chrono::steady_clock::now();
  {
    // The inner scope destroys the client while the queue and the counter are still alive, with
    // one answer queued and one transfer open.
    HttpClient client(queue);
    client.send({server.url("/pub.txt"), "answered", [&](const HttpResponse&) { ++calls; }});
    client.send({server.url("/silent"), "silent", [&](const HttpResponse&) { ++calls; }});
    ASSERT_TRUE(waitForQueued(queue, 1));
  }
  // Far below the 30 s default timeout of the silent transfer.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  // The queue may still hold something for the finished request, so it is drained to show that the
  // handler stays silent.
  queue.drain();
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, ProcessClientAnswersDuringTheDirectorsFrame) {
  server.route("/pub.txt", [] { return LoopbackHttpServer::answer(200, "A;B;C;D"); });
  std::string body;
  // This client is given no queue by the test; its answers come out through the Director's main
  // loop below.
  HttpClient::getInstance()->send({server.url("/pub.txt"), "GET test1", [&](const HttpResponse& r) { body = r.body; }});
  eng::Director* director = eng::Director::getInstance();
  auto deadline = std::chrono::steady_clock::now() + 10s;
  // The body is the only sign of an answer, so a failed request, whose body is empty, runs on to
  // the deadline.
  while (body.empty() && std::chrono::steady_clock::now() < deadline) {
    director->mainLoop(0.02f);
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_EQ(body, "A;B;C;D");
  // The Director is shared by the whole process, so its state is cleared for later tests.
  director->reset();
}

}  // namespace
