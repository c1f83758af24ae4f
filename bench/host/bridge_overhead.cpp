/*
 * Measures how much http::perform adds over a bare libcurl handle when both fetch the same 1 KB
 * page from a local test server. The comparison runs once over plain HTTP and once over HTTPS.
 * compare_on warms both clients up, then runs rounds in which each client makes its calls in turn,
 * timing each call into that client's own LatencyStats. report prints the median and p99 of each
 * client and passes when the ratio of medians is at most kGoalRatio. A throw from either scheme
 * makes run_bridge_overhead report that it did not run.
 */
#include <cstdio>
#include <stdexcept>
#include <string>

#include "bench/host/host_bench.hpp"
#include "bench/host/latency_stats.hpp"
#include "bench/host/loopback_client.hpp"
#include "host/http/http_bridge.hpp"
#include "host/http/request_headers.hpp"
#include "tests/http/test_server.hpp"

namespace quorvel::bench {
namespace {

using testing::TestServer;

constexpr std::size_t kBodyBytes = 1024;
constexpr int kWarmUpCalls = 200;
constexpr int kRounds = 10;
constexpr int kCallsPerRound = 300;
// For example, a bridge median of 130 us against a raw median of 100 us passes, and 131 us does
// not. The goal line printed below spells 1.3x as literal text.
constexpr double kGoalRatio = 1.3;

struct Comparison {
  LatencyStats bridge;
  LatencyStats raw;
};

// Both clients take turns in rounds, so drift in the machine's load falls on both alike.
Comparison compare_on(TestServer::Scheme scheme) {
  TestServer server(scheme);
  const std::string page(kBodyBytes, 'x');
  server.routes().Get("/page", [&page](const httplib::Request&, httplib::Response& res) {
    res.set_content(page, "text/html");
  });
  server.start();

  http::HttpState state;
  http::HttpRequest request;
  request.method = "GET";
  request.url = server.url("/page");
  request.accept_invalid_certs = true;
  LoopbackClient raw({"User-Agent: " + std::string(http::kDefaultUserAgent), "Accept: */*"});

  // Only the call itself is timed. The body-size check runs after the clock stops, and a short
  // body throws, which fails the whole bench.
  const auto bridge_call = [&](LatencyStats* stats) {
    const auto start = Clock::now();
    const http::HttpResponse response = http::perform(state, request);
    if (stats) stats->add(Clock::now() - start);
    if (response.body.size() != kBodyBytes) throw std::runtime_error("bridge: short body");
  };
  const auto raw_call = [&](LatencyStats* stats) {
    const auto start = Clock::now();
    // fetch returns a reference to the client's own buffer, which the next fetch overwrites.
    const std::string& body = raw.fetch(request.url);
    if (stats) stats->add(Clock::now() - start);
    if (body.size() != kBodyBytes) throw std::runtime_error("libcurl: short body");
  };

  // Warm-up calls pass null stats, so opening connections and TLS handshakes are not counted in
  // the figures.
  for (int i = 0; i < kWarmUpCalls; ++i) {
    bridge_call(nullptr);
    raw_call(nullptr);
  }
  Comparison out;
  for (int round = 0; round < kRounds; ++round) {
    // Each round runs all bridge calls and then all raw calls; ten rounds of this spread slow
    // periods over both clients.
    for (int i = 0; i < kCallsPerRound; ++i) bridge_call(&out.bridge);
    for (int i = 0; i < kCallsPerRound; ++i) raw_call(&out.raw);
  }
  return out;
}

bool report(const char* label, const Comparison& c) {
  // A ratio above 1 means the bridge's median is slower than raw libcurl's.
  const double ratio = c.bridge.median() / c.raw.median();
  std::printf("  %s\n", label);
  print_figure("  http_request (perform), median", c.bridge.median(), "us");
  print_figure("  http_request (perform), p99", c.bridge.p99(), "us");
  print_figure("  raw libcurl, median", c.raw.median(), "us");
  print_figure("  raw libcurl, p99", c.raw.p99(), "us");
  print_figure("  ratio of medians (bridge / libcurl)", ratio, "x");
  return ratio <= kGoalRatio;
}

}  // namespace

BenchVerdict run_bridge_overhead() {
  std::printf("(2) http_request beside raw libcurl, 1 KB bodies, one kept-alive connection\n");
  try {
    // Each scheme runs and prints in its own statement before the results are combined, so the
    // HTTPS figures appear even when plain HTTP misses the goal.
    const bool http_met = report("plain HTTP", compare_on(TestServer::Scheme::Http));
    const bool https_met = report("HTTPS, self-signed", compare_on(TestServer::Scheme::Https));
    const bool met = http_met && https_met;
    std::printf("  goal: within 1.3x of raw libcurl ... %s\n\n", met ? "met" : "NOT met");
    // ran stays true when the goal is missed; only a throw sets it false.
    return {true, met};
  } catch (const std::exception& e) {
    std::printf("  failed: %s\n\n", e.what());
    return {false, false};
  }
}

}  // namespace quorvel::bench
