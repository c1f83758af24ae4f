/*
 * Wires a LuciRouter into a RouterServer. It picks the starting state, applies the RPC switch, and
 * hands the router's routes, 404 page, state JSON and a boot hook to the server. The router's
 * reboot callback restarts the server, and each boot clears every session token.
 */
#include "sim/openwrt-luci/luci_simulator.hpp"

#include <stdexcept>

namespace quorvel::sim {

LuciSimulator::LuciSimulator(LuciOptions options) {
  if (options.username.empty() || options.password.empty()) {
    throw std::invalid_argument("OpenWrt simulator: user name and password must not be empty");
  }
  // An initial state is used as given, so its own credentials apply; the option credentials must
  // still be non-empty.
  luci::LuciState state = options.initial_state
                              ? *options.initial_state
                              : luci::demo_state(options.username, options.password);
  // The option can only turn RPC off: a false in initial_state stays false even when the option is
  // true.
  if (!options.rpc_installed) state.rpc_installed = false;
  // Captures this because server_ is still null here; it is set at the end of the constructor.
  router_ = std::make_unique<luci::LuciRouter>(std::move(state), [this] { server_->restart(); });

  RouterServerOptions server;
  server.name = "OpenWrt simulator";
  server.bind_address = options.bind_address;
  server.port = options.port;
  server.use_tls = options.use_tls;
  server.allow_non_loopback = options.allow_non_loopback;
  server.certificate_name = "OpenWrt";
  server.reboot_downtime = options.reboot_downtime;
  server.reboot_answer = RebootAnswer::Silence;
  server.control_port = options.control_port;

  RouterFamily family;
  family.routes = router_->request_table();
  family.not_found = [router = router_.get()](const HttpRequest& request) {
    return router->not_found(request);
  };
  // These lambdas hold the raw router pointer, which stays valid while the simulator lives.
  family.state_json = [router = router_.get()] { return router->state_json(); };
  // LuCI keeps its sessions in RAM: a restart signs everybody out.
  family.on_boot = [router = router_.get()] { router->expire_sessions(); };
  server_ = std::make_unique<RouterServer>(server, std::move(family));
}

LuciSimulator::~LuciSimulator() = default;

}  // namespace quorvel::sim
