#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/common/router_server.hpp"
#include "sim/huawei-hg6xx/hg6xx_router.hpp"

namespace quorvel::sim {

// The demo credentials a fresh simulator accepts unless told otherwise.
inline constexpr const char* kHg6xxDefaultUser = "admin";
inline constexpr const char* kHg6xxDefaultPassword = "quorvel-demo";

struct Hg6xxOptions {
  hg6xx::Model model = hg6xx::Model::hg6xx;
  // Where to listen. Only 127.0.0.0/8 (or ::1) unless allow_non_loopback is set by a test that
  // runs inside a network namespace it made itself.
  std::string bind_address = "127.0.0.1";
  int port = 0;          // 0: an ephemeral port, read back with port()
  bool use_tls = false;  // the HG6xx web login lives on plain http
  // A second web server of the other scheme on this port (the router's http 80 beside https
  // 443); none: one server only.
  std::optional<int> twin_port;
  bool allow_non_loopback = false;
  std::string username = kHg6xxDefaultUser;
  std::string password = kHg6xxDefaultPassword;
  hg6xx::LockPolicy lock;
  // How long the router stays unreachable after a restart order (0: it answers again at once).
  std::chrono::milliseconds reboot_downtime{0};
  // The identity /api/system/deviceinfo reports; none: the model's demo identity.
  std::optional<hg6xx::DeviceInfo> device;
  hg6xx::RouterQuirks quirks;
  // The state endpoint's port on 127.0.0.1 (0: any free one); none: no endpoint.
  std::optional<int> control_port;
};

// A Huawei HG6xx-family router on loopback: the HG6xx web login (or the OptiXstar's token login),
// the device-information endpoint, logout and reboot, over a live state.
class Hg6xxSimulator {
 public:
  explicit Hg6xxSimulator(Hg6xxOptions options = {});
  ~Hg6xxSimulator();
  Hg6xxSimulator(const Hg6xxSimulator&) = delete;
  Hg6xxSimulator& operator=(const Hg6xxSimulator&) = delete;

  // Binds and starts serving (the twin too); throws with the reason when it cannot.
  void start();
  void stop();
  bool running() const { return server_->running(); }

  int port() const { return server_->port(); }
  // "127.0.0.1:8080": what the console is given as the router's address.
  std::string address() const { return server_->address(); }
  std::string base_url() const { return server_->base_url(); }
  std::optional<int> control_port() const { return server_->control_port(); }
  const Hg6xxOptions& options() const { return options_; }
  RouterServer& server() { return *server_; }
  // The server of the other scheme, when there is one.
  RouterServer* twin() { return twin_.get(); }
  bool restarting() const;

  hg6xx::RouterState state() const { return router_->state(); }
  void mutate_state(const std::function<void(hg6xx::RouterState&)>& change) {
    router_->mutate_state(change);
  }
  std::string state_json() const { return router_->state_json(); }
  // "http POST /index/login.cgi" lines of both servers, the main server's first.
  std::vector<std::string> request_lines() const;
  std::vector<LoggedRequest> request_log() const;
  void clear_request_log();

 private:
  Hg6xxOptions options_;
  std::unique_ptr<hg6xx::Hg6xxRouter> router_;
  // Declared after the router, so they stop before the router they serve goes.
  std::unique_ptr<RouterServer> server_;
  std::unique_ptr<RouterServer> twin_;
};

}  // namespace quorvel::sim
