/*
 * Sends 100 sequential HTTPS GETs through one http::HttpState to a local test server and checks
 * that they shared one connection. The route handler records each request's client port in a set
 * under a mutex. When all requests show one port, one connection was kept open. ran requires all
 * 100 to answer 200, and the goal also requires exactly one port.
 */
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "bench/host/host_bench.hpp"
#include "host/http/http_bridge.hpp"
#include "tests/http/test_server.hpp"

namespace quorvel::bench {
namespace {

constexpr int kRequests = 100;

}  // namespace

// Connections are told apart by the client port the server sees on each request.
BenchVerdict run_connection_reuse() {
  testing::TestServer server(testing::TestServer::Scheme::Https);
  std::mutex mutex;
  std::set<int> client_ports;
  server.routes().Get("/status", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    client_ports.insert(req.remote_port);
    res.set_content("{\"up\":true}", "application/json");
  });
  server.start();

  http::HttpState state;
  http::HttpRequest request;
  request.method = "GET";
  request.url = server.url("/status");
  request.accept_invalid_certs = true;
  // If a request throws, the loop stops early. answered then falls short, so ran is false, and the
  // figures are still printed.
  int answered = 0;
  try {
    for (int i = 0; i < kRequests; ++i) {
      if (http::perform(state, request).status == 200) ++answered;
    }
  } catch (const std::exception& e) {
    std::printf("  failed: %s\n", e.what());
  }

  // The lock is held while the set's size is read, because the handler writes the set under the
  // same mutex.
  std::lock_guard lock(mutex);
  std::printf("(3) %d sequential requests to one router over HTTPS\n", kRequests);
  std::printf("  %-58s %12d\n", "answered", answered);
  std::printf("  %-58s %12zu\n", "connections the server accepted", client_ports.size());
  const bool met = answered == kRequests && client_ports.size() == 1;
  std::printf("  goal: one connection reused ... %s\n\n", met ? "met" : "NOT met");
  return {answered == kRequests, met};
}

}  // namespace quorvel::bench
