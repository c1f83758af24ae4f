#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/common/router_server.hpp"
#include "sim/openwrt-luci/luci_router.hpp"

namespace quorvel::sim {

// The demo credentials a fresh simulator accepts unless told otherwise.
inline constexpr const char* kLuciDefaultUser = "root";
inline constexpr const char* kLuciDefaultPassword = "quorvel-demo";

struct LuciOptions {
  // Where to listen. Only 127.0.0.0/8 (or ::1) unless allow_non_loopback is set by a test that
  // runs inside a network namespace it made itself.
  std::string bind_address = "127.0.0.1";
  int port = 0;  // 0: an ephemeral port
  bool use_tls = true;
  bool allow_non_loopback = false;
  std::string username = kLuciDefaultUser;
  std::string password = kLuciDefaultPassword;
  // False: the router runs LuCI without luci-mod-rpc.
  bool rpc_installed = true;
  std::chrono::milliseconds reboot_downtime{0};
  // The router's state at start; none: the demo state with the credentials above.
  std::optional<luci::LuciState> initial_state;
  // The state endpoint's port on 127.0.0.1 (0: any free one); none: no endpoint.
  std::optional<int> control_port;
};

// An OpenWrt router with LuCI and luci-mod-rpc on loopback, over HTTPS with a self-signed
// certificate (uhttpd's own), restarting on the reboot call.
class LuciSimulator {
 public:
  explicit LuciSimulator(LuciOptions options = {});
  ~LuciSimulator();
  LuciSimulator(const LuciSimulator&) = delete;
  LuciSimulator& operator=(const LuciSimulator&) = delete;

  void start() { server_->start(); }
  void stop() { server_->stop(); }
  std::string address() const { return server_->address(); }
  std::string base_url() const { return server_->base_url(); }
  std::optional<int> control_port() const { return server_->control_port(); }
  RouterServer& server() { return *server_; }
  luci::LuciRouter& router() { return *router_; }

  luci::LuciState state() const { return router_->state(); }
  void mutate_state(const std::function<void(luci::LuciState&)>& change) {
    router_->mutate_state(change);
  }
  std::vector<LoggedRequest> request_log() const { return server_->request_log(); }
  void clear_request_log() { server_->clear_request_log(); }

 private:
  std::unique_ptr<luci::LuciRouter> router_;
  std::unique_ptr<RouterServer> server_;
};

}  // namespace quorvel::sim
