/*
 * Wires the HG8145 simulator and adapter into the contract suite, and provides a loopback trace
 * service for tests of the line probe. The constructor of Hg8145UnderTest points the trace URL
 * environment variable at a dead loopback address. start() creates and starts a fresh simulator.
 * open() builds a signed-out adapter for the simulator's address through open_hg8145, which also
 * sets the session's trace URL. open() and expire_sessions() dereference the simulator, so they
 * need start() first. stop() may run more than once and runs again at destruction.
 */
#include "tests/huawei_hg8145_support/hg8145_under_test.hpp"

#include <httplib.h>

#include <cstdlib>

namespace quorvel::testing {

// The server binds a free loopback port before the listener thread starts, so url() knows the port
// at once. The loop then yields until the server runs, so a request sent right after construction
// is not refused.
LoopbackTraceService::LoopbackTraceService(std::string body)
    : server_(std::make_unique<httplib::Server>()) {
  server_->Get("/cdn-cgi/trace",
               [this, body](const httplib::Request&, httplib::Response& response) {
                 // hits_ is atomic because this handler runs on the server's thread while a test
                 // reads hits() from its own.
                 ++hits_;
                 response.set_content(body, "text/plain");
               });
  port_ = server_->bind_to_any_port("127.0.0.1");
  listener_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::yield();
}

LoopbackTraceService::~LoopbackTraceService() {
  // Stopping makes listen_after_bind return, so the join below does not wait forever.
  server_->stop();
  if (listener_.joinable()) listener_.join();
}

std::string LoopbackTraceService::url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/cdn-cgi/trace";
}

std::unique_ptr<router::hg8145::Hg8145Adapter> open_hg8145(http::HttpState& http,
                                                           const std::string& address,
                                                           const std::string& trace_url) {
  auto adapter =
      std::make_unique<router::hg8145::Hg8145Adapter>(address, router::AdapterContext{http, {}});
  adapter->session().set_trace_url(trace_url);
  return adapter;
}

Hg8145UnderTest::Hg8145UnderTest() {
  // Whatever adapter a test makes, its line probe stays on this computer.
  ::setenv(router::hg8145::kTraceUrlVariable, kNoTraceService, 1);
}

Hg8145UnderTest::~Hg8145UnderTest() {
  stop();
}

void Hg8145UnderTest::start() {
  simulator_ = std::make_unique<sim::Hg8145Simulator>();
  simulator_->start();
}

void Hg8145UnderTest::stop() {
  if (simulator_) simulator_->stop();
  simulator_.reset();
}

std::unique_ptr<router::RouterAdapter> Hg8145UnderTest::open(http::HttpState& http) {
  return open_hg8145(http, simulator_->address());
}

std::unique_ptr<router::RouterAdapter> Hg8145UnderTest::open_unreachable(http::HttpState& http) {
  // A loopback address no test listens on: the connection is refused at once.
  return open_hg8145(http, "127.0.0.254");
}

std::string Hg8145UnderTest::unreachable_error() const {
  return "RouterUnreachableException";
}

std::string Hg8145UnderTest::username() const {
  return sim::kHg8145DefaultUser;
}

std::string Hg8145UnderTest::password() const {
  return sim::kHg8145DefaultPassword;
}

std::vector<router::OperationId> Hg8145UnderTest::implemented() const {
  return implemented_by<router::hg8145::Hg8145Family>();
}

bool Hg8145UnderTest::expire_sessions() {
  simulator_->router().expire_sessions();
  return true;
}

}  // namespace quorvel::testing
