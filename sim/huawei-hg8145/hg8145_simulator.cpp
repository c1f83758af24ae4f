/*
 * Builds a simulated router from the options. It refuses empty credentials, turns the options into
 * a router configuration and a server configuration, and hands the router's request table,
 * not-found answer and state JSON to a RouterServer. The router holds the protocol state, the
 * server serves the requests, and the router's reboot hook calls back into the server to restart
 * it.
 */
#include "sim/huawei-hg8145/hg8145_simulator.hpp"

#include <stdexcept>

namespace quorvel::sim {

Hg8145Simulator::Hg8145Simulator(Hg8145Options options) : options_(std::move(options)) {
  // The check runs before anything is built, so a throw here leaves no router or server behind.
  if (options_.username.empty() || options_.password.empty()) {
    throw std::invalid_argument("HG8145 simulator: user name and password must not be empty");
  }
  hg8145::RouterConfig config;
  config.idle_timeout = options_.idle_timeout;
  config.lock_threshold = options_.lock_threshold;
  config.locking_time = options_.locking_time;
  config.keys_on_band_pages = options_.keys_on_band_pages;
  // Captures this rather than the pointer: server_ is still null at this point and is only set at
  // the end of the constructor, so the lambda reads it when a restart order comes.
  config.on_reboot = [this] { server_->restart(); };
  router_ = std::make_unique<hg8145::Hg8145Router>(
      config, options_.initial_state ? *options_.initial_state
                                     : hg8145::demo_state(options_.username, options_.password));

  RouterServerOptions server;
  server.name = "HG8145 simulator";
  server.bind_address = options_.bind_address;
  server.port = options_.port;
  server.use_tls = options_.use_tls;
  server.allow_non_loopback = options_.allow_non_loopback;
  server.certificate_name = "HG8145V5";
  server.reboot_downtime = options_.reboot_downtime;
  // The HG8145's web server goes down with the board.
  server.reboot_answer = RebootAnswer::Silence;
  server.control_port = options_.control_port;

  RouterFamily family;
  // The family gets its own copy of the router's route vector.
  family.routes = router_->request_table();
  family.not_found = [router = router_.get()](const HttpRequest& request) {
    return router->not_found(request);
  };
  family.state_json = [this] { return state_json(); };
  server_ = std::make_unique<RouterServer>(server, std::move(family));
}

Hg8145Simulator::~Hg8145Simulator() = default;

// Counts entries whose method and path both compare equal to the arguments, over the log the
// server returns; zero when none match.
std::size_t Hg8145Simulator::count_requests(std::string_view method, std::string_view path) const {
  std::size_t count = 0;
  for (const auto& logged : server_->request_log()) {
    if (logged.method == method && logged.path == path) ++count;
  }
  return count;
}

}  // namespace quorvel::sim
