#include "sim/common/state_endpoint.hpp"

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <utility>

namespace quorvel::sim {

namespace {
constexpr const char* kLoopback = "127.0.0.1";
}

StateEndpoint::StateEndpoint(int port, std::function<std::string()> snapshot,
                             std::function<std::string()> requests)
    : server_(std::make_unique<httplib::Server>()) {
  if (requests) {
    server_->Get("/requests",
                 [requests = std::move(requests)](const httplib::Request&, httplib::Response& res) {
                   res.set_header("Cache-Control", "no-store");
                   res.set_content(requests(), "application/json");
                 });
  }
  server_->Get("/state",
               [snapshot = std::move(snapshot)](const httplib::Request&, httplib::Response& res) {
                 res.set_header("Cache-Control", "no-store");
                 res.set_content(snapshot(), "application/json");
               });
  // With port 0, bind_to_any_port returns the port it picked, or a negative value on failure. A
  // fixed port maps to itself on success and to -1 otherwise, so one check covers both.
  const int bound = port == 0 ? server_->bind_to_any_port(kLoopback)
                              : (server_->bind_to_port(kLoopback, port) ? port : -1);
  if (bound <= 0) {
    throw std::runtime_error(std::string("state endpoint: cannot listen on ") + kLoopback + ":" +
                             std::to_string(port));
  }
  port_ = bound;
  // The raw server pointer is captured because server_ outlives the thread: the destructor joins
  // it before server_ is freed.
  listener_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
  // Polls about every millisecond for up to roughly two seconds. It goes on without throwing if
  // the listener is still not running by then.
  for (int i = 0; i < 2000 && !server_->is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// stop() must come first, because listen_after_bind only returns once the server is stopped, and
// join would otherwise wait forever.
StateEndpoint::~StateEndpoint() {
  server_->stop();
  if (listener_.joinable()) listener_.join();
}

}  // namespace quorvel::sim
