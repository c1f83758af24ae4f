#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/core/log.hpp"
#include "host/http/http_bridge.hpp"
#include "routers/contract/adapter_context.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "sim/common/router_server.hpp"

namespace quorvel::testing {

// Runs `call` and answers the error it raised as "<name>: <message>", so a table of cases can
// hold the exact failure beside each answer.
template <class Call>
std::string failure_of(Call&& call) {
  try {
    call();
  } catch (const router::RouterError& error) {
    return error.name() + ": " + error.what();
  }
  return "no failure";
}

// Runs `call` with the log at its most detailed and answers all it wrote, for tests that look
// for secrets in it. The level goes back to errors only, as the tests run with it.
template <class Call>
std::string log_written_by(Call&& call) {
  ::testing::internal::CaptureStderr();
  log::set_level(log::Level::Trace);
  try {
    call();
  } catch (...) {
    log::set_level(log::Level::Error);
    (void)::testing::internal::GetCapturedStderr();
    throw;
  }
  log::set_level(log::Level::Error);
  return ::testing::internal::GetCapturedStderr();
}

// One answer of a scripted router.
sim::HttpResponse scripted_answer(std::string content_type, std::string body, int status = 200);

// A router whose every answer a test scripts, served on loopback until it goes out of scope:
// for the answers a well-behaved simulator never gives.
class ScriptedRouter {
 public:
  explicit ScriptedRouter(std::vector<sim::Route> routes);
  ~ScriptedRouter();
  ScriptedRouter(const ScriptedRouter&) = delete;
  ScriptedRouter& operator=(const ScriptedRouter&) = delete;

  std::string address() const { return server_->address(); }
  std::vector<sim::LoggedRequest> requests() const { return server_->request_log(); }

 private:
  std::unique_ptr<sim::RouterServer> server_;
};

// A listener on loopback that resets every connection it accepts, as a router does whose
// network stack goes down under a request.
class ResettingListener {
 public:
  ResettingListener();
  ~ResettingListener();
  ResettingListener(const ResettingListener&) = delete;
  ResettingListener& operator=(const ResettingListener&) = delete;

  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  int socket_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// Waits until a restarting router takes requests again: the restart runs beside the answer to
// the order, so a test that goes on at once would meet the restart window.
void wait_until_restarted(const sim::RouterServer& server);

// A family's adapter on `address`, with no sign-in retries or other context.
template <class Adapter>
std::unique_ptr<Adapter> adapter_at(const std::string& address, http::HttpState& http) {
  return std::make_unique<Adapter>(address, router::AdapterContext{http, {}});
}

// A family's adapter on its simulator, both made by start() and gone after each test.
template <class Simulator, class Adapter>
class SimulatedAdapterTest : public ::testing::Test {
 protected:
  template <class... Options>
  void start(Options&&... options) {
    sim_ = std::make_unique<Simulator>(std::forward<Options>(options)...);
    sim_->start();
    adapter_ = adapter_at<Adapter>(sim_->address(), http_);
  }
  void TearDown() override {
    adapter_.reset();
    if (sim_) sim_->stop();
  }
  void wait_for_restart() const { wait_until_restarted(sim_->server()); }
  // How many requests to `path` the simulator received.
  std::size_t calls_to(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : sim_->request_log()) count += request.path == path ? 1 : 0;
    return count;
  }

  http::HttpState http_;
  std::unique_ptr<Simulator> sim_;
  std::unique_ptr<Adapter> adapter_;
};

}  // namespace quorvel::testing
