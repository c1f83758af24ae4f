#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sim/common/http_exchange.hpp"
#include "sim/common/request_log.hpp"
#include "sim/common/request_table.hpp"
#include "sim/common/state_endpoint.hpp"
#include "sim/common/tls_identity.hpp"

namespace httplib {
class Server;
}

namespace quorvel::sim {

// What a router does between a restart order and being back: real ones differ, and adapters
// must cope with both.
enum class RebootAnswer {
  Silence,             // the port closes: connections are refused until the router is back
  ServiceUnavailable,  // the web server stays up and answers 503 to everything
};

struct RouterServerOptions {
  // Names the router in error messages ("H188A simulator: cannot listen on …").
  std::string name = "router simulator";
  // Where to listen. Only 127.0.0.0/8 (or ::1) unless allow_non_loopback is set by a test that
  // runs inside a network namespace it made itself.
  std::string bind_address = "127.0.0.1";
  int port = 0;         // 0: an ephemeral port, read back with port()
  bool use_tls = true;  // false: plain HTTP
  bool allow_non_loopback = false;
  // The common name of the router's self-signed certificate, as the firmware writes it.
  std::string certificate_name = "Router";
  // How long a restart keeps the router away (0: it answers again at once), and how it is away.
  std::chrono::milliseconds reboot_downtime{0};
  RebootAnswer reboot_answer = RebootAnswer::Silence;
  // For tests and e2e: the state endpoint's port on 127.0.0.1 (0: any free one); none: no
  // endpoint.
  std::optional<int> control_port;
  std::size_t log_capacity = 20000;
};

// What a family simulator hands the server: its request table and a view of its state. The
// server knows no router protocol; everything a router says comes from here.
struct RouterFamily {
  std::vector<Route> routes;
  // Answers what no row matches (the router's own 404 page); none: a bare 404.
  RequestHandler not_found;
  // The router's whole state as JSON text, served by the state endpoint.
  std::function<std::string()> state_json;
  // Runs when a restart ends, before the first request of the new boot is answered: drop what a
  // restart loses. Never runs on a request thread.
  std::function<void()> on_boot;
};

// A simulated router's web server: HTTP or HTTPS with a fresh self-signed certificate on a
// loopback address, the family's request table, a log of every request, the restart window and
// the state endpoint.
class RouterServer {
 public:
  // Throws std::invalid_argument when the address is not loopback and that was not allowed.
  RouterServer(RouterServerOptions options, RouterFamily family);
  ~RouterServer();
  RouterServer(const RouterServer&) = delete;
  RouterServer& operator=(const RouterServer&) = delete;

  // Binds and starts serving (and the state endpoint); throws with the reason when it cannot.
  void start();
  void stop();
  // True while the router's port is open (also during a 503 restart window).
  bool running() const;

  int port() const { return port_; }
  // "127.0.0.1:8443": what a console is given as the router's address.
  std::string address() const;
  // "https://127.0.0.1:8443/"
  std::string base_url() const;
  // The state endpoint's port once started; none without one.
  std::optional<int> control_port() const;
  const RouterServerOptions& options() const { return options_; }

  // Starts the restart window of reboot_downtime and returns at once, so a family calls it from
  // the handler that answers the restart order (that answer still leaves). A restart asked for
  // while one runs is part of it.
  void restart();
  bool restarting() const { return restarting_; }

  std::vector<LoggedRequest> request_log() const { return log_.entries(); }
  std::size_t request_count() const { return log_.total(); }
  void clear_request_log() { log_.clear(); }

 private:
  void listen_on(int port);
  void close_listener();
  void answer(const HttpRequest& request, HttpResponse& response) const;
  void restart_cycle();

  const RouterServerOptions options_;
  const RouterFamily family_;
  RequestLog log_;
  std::optional<TlsIdentity> tls_;
  std::unique_ptr<httplib::Server> server_;
  std::thread listener_;
  std::atomic<int> port_{0};
  std::optional<StateEndpoint> control_;
  // The restart cycle runs on a thread of its own; handlers only read `unavailable_`.
  mutable std::mutex lifecycle_mutex_;
  std::condition_variable lifecycle_changed_;
  bool stopping_ = false;
  std::atomic<bool> unavailable_{false};
  std::atomic<bool> restarting_{false};
  std::mutex restarter_mutex_;
  std::thread restarter_;
};

}  // namespace quorvel::sim
