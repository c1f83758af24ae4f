/*
 * Builds a simulated gateway from FSeriesOptions: an FSeriesRouter holding the credentials, model
 * and lock settings, and a RouterServer that serves that router's request table. The server
 * reaches the router only through the callbacks set in the constructor, which route requests,
 * report unmatched ones, dump state and clear sessions on each boot. A reboot asked for by the
 * router calls back into the server to restart it.
 */
#include "sim/zte-fxxx/fseries_simulator.hpp"

#include <stdexcept>

namespace quorvel::sim {

FSeriesSimulator::FSeriesSimulator(FSeriesOptions options) {
  // Empty credentials are refused before anything is built, so no half-made simulator exists.
  if (options.username.empty() || options.password.empty()) {
    throw std::invalid_argument("F-series simulator: user name and password must not be empty");
  }
  fseries::FSeriesState state;
  state.username = options.username;
  state.password = options.password;
  state.model = options.model;
  fseries::RouterConfig config;
  config.lock_threshold = options.lock_threshold;
  config.locking_time = options.locking_time;
  config.bootstrap_style = options.bootstrap_style;
  config.quoted_salt = options.quoted_salt;
  // The lambda reads server_ only when it fires, so it reaches the server assigned at the end of
  // this constructor.
  config.on_reboot = [this] { server_->restart(); };
  router_ = std::make_unique<fseries::FSeriesRouter>(std::move(config), std::move(state));

  RouterServerOptions server;
  server.name = "F-series simulator";
  server.bind_address = options.bind_address;
  server.port = options.port;
  server.use_tls = options.use_tls;
  server.allow_non_loopback = options.allow_non_loopback;
  server.certificate_name = options.model;
  server.reboot_downtime = options.reboot_downtime;
  server.reboot_answer = RebootAnswer::Silence;
  server.control_port = options.control_port;

  RouterFamily family;
  family.routes = router_->request_table();
  // The callbacks hold a raw router pointer; server_ is declared after router_, so it is destroyed
  // first and never outlives the router.
  family.not_found = [router = router_.get()](const HttpRequest& request) {
    return router->not_found(request);
  };
  family.state_json = [router = router_.get()] { return router->state_json(); };
  // Each server boot clears the router's sessions, so clients must sign in again after a restart.
  family.on_boot = [router = router_.get()] { router->forget_sessions(); };
  server_ = std::make_unique<RouterServer>(server, std::move(family));
}

FSeriesSimulator::~FSeriesSimulator() = default;

}  // namespace quorvel::sim
