/*
 * Checks how a probe takes its endpoint from a URL and how it caches reachability. Asking returns
 * the last answer at once and, when there is none or it is too old, starts a check in the
 * background; waitForCheck blocks until that check ends. Tests therefore ask, wait and ask again
 * to see a fresh result.
 */
#include "engine/platform/NetworkProbe.h"

#include <gtest/gtest.h>

#include "LoopbackHttpServer.h"

namespace {

using eng::NetworkProbe;
using namespace std::chrono_literals;

struct EndpointCase {
  std::string url;
  std::string host;  // empty: no endpoint
  std::string port;
};

class NetworkProbeEndpointTest : public ::testing::TestWithParam<EndpointCase> {};

TEST_P(NetworkProbeEndpointTest, TakesHostAndPortFromTheUrl) {
  auto endpoint = NetworkProbe::endpointOf(GetParam().url);
  if (GetParam().host.empty()) {
    EXPECT_FALSE(endpoint.has_value()) << GetParam().url;
    return;
  }
  ASSERT_TRUE(endpoint.has_value()) << GetParam().url;
  EXPECT_EQ(endpoint->host, GetParam().host);
  EXPECT_EQ(endpoint->port, GetParam().port);
}

// A missing port comes from the scheme, 80 for http and 443 for https. The user name and the
// brackets of an IPv6 host are dropped. An empty URL, another scheme, an empty host and an
// unclosed bracket give no endpoint.
INSTANTIATE_TEST_SUITE_P(Urls, NetworkProbeEndpointTest,
                         ::testing::Values(EndpointCase{"http://example.org/info.plist", "example.org", "80"},
                                           EndpointCase{"https://example.org", "example.org", "443"},
                                           EndpointCase{"http://127.0.0.1:8080/a?b#c", "127.0.0.1", "8080"},
                                           EndpointCase{"https://user@host.example:444/", "host.example", "444"},
                                           EndpointCase{"http://[::1]:9/x", "::1", "9"},
                                           EndpointCase{"", "", ""}, EndpointCase{"ftp://example.org/", "", ""},
                                           EndpointCase{"http:///path", "", ""}, EndpointCase{"http://[::1/", "", ""}));

TEST(NetworkProbeTest, ListeningLoopbackHostIsReachableAndTheAnswerIsCached) {
  auto server = std::make_unique<eng::test::LoopbackHttpServer>();
  NetworkProbe probe(server->url("/info.plist"), {.connectTimeout = 1000ms, .maxAge = 1h});
  EXPECT_FALSE(probe.isReachable());  // no answer yet; asking does not wait
  probe.waitForCheck();
  EXPECT_TRUE(probe.isReachable());
  server.reset();
  EXPECT_TRUE(probe.isReachable());  // still the cached answer
}

TEST(NetworkProbeTest, StaleAnswerIsCheckedAgain) {
  auto server = std::make_unique<eng::test::LoopbackHttpServer>();
  NetworkProbe probe(server->url("/"), {.connectTimeout = 1000ms, .maxAge = 0ms});
  probe.isReachable();
  probe.waitForCheck();
  EXPECT_TRUE(probe.isReachable());  // starts a new check
  // Lets this check finish while the server is still up, so that the next one starts after it has
  // gone.
  probe.waitForCheck();
  server.reset();
  // Ages the answer past the maxAge of 0 ms, so the next call starts a check against the closed
  // port.
  std::this_thread::sleep_for(5ms);
  probe.isReachable();
  probe.waitForCheck();
  EXPECT_FALSE(probe.isReachable());
}

TEST(NetworkProbeTest, NoUrlMeansOfflineWithoutAnyCheck) {
  NetworkProbe probe("");
  EXPECT_FALSE(probe.isReachable());
  probe.waitForCheck();
  EXPECT_FALSE(probe.isReachable());
}

}  // namespace
