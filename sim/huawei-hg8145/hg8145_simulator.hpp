#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sim/common/router_server.hpp"
#include "sim/huawei-hg8145/hg8145_router.hpp"

namespace quorvel::sim {

// The demo credentials a fresh simulator accepts unless told otherwise.
inline constexpr const char* kHg8145DefaultUser = "telecomadmin";
inline constexpr const char* kHg8145DefaultPassword = "quorvel-demo";

struct Hg8145Options {
  // Where to listen. Only 127.0.0.0/8 (or ::1) unless allow_non_loopback is set by a test that
  // runs inside a network namespace it made itself.
  std::string bind_address = "127.0.0.1";
  int port = 0;  // 0: an ephemeral port
  bool use_tls = true;
  bool allow_non_loopback = false;
  std::string username = kHg8145DefaultUser;
  std::string password = kHg8145DefaultPassword;
  std::chrono::seconds idle_timeout{600};
  int lock_threshold = 3;
  std::chrono::seconds locking_time{60};
  bool keys_on_band_pages = false;
  std::chrono::milliseconds reboot_downtime{0};
  // The router's state at start; none: the demo state with the credentials above.
  std::optional<hg8145::Hg8145State> initial_state;
  // The state endpoint's port on 127.0.0.1 (0: any free one); none: no endpoint.
  std::optional<int> control_port;
};

// A Huawei EchoLife HG8145V5 on loopback: HTTPS with a self-signed certificate, the nonce login,
// the session cookie and its idle logout, the `.asp` pages and the token-guarded `.cgi` forms.
class Hg8145Simulator {
 public:
  explicit Hg8145Simulator(Hg8145Options options = {});
  ~Hg8145Simulator();
  Hg8145Simulator(const Hg8145Simulator&) = delete;
  Hg8145Simulator& operator=(const Hg8145Simulator&) = delete;

  void start() { server_->start(); }
  void stop() { server_->stop(); }
  std::string address() const { return server_->address(); }
  std::string base_url() const { return server_->base_url(); }
  std::optional<int> control_port() const { return server_->control_port(); }
  const Hg8145Options& options() const { return options_; }
  RouterServer& server() { return *server_; }
  hg8145::Hg8145Router& router() { return *router_; }

  hg8145::Hg8145State state() const { return router_->state(); }
  std::string state_json() const { return router_->state_json(); }
  std::vector<LoggedRequest> request_log() const { return server_->request_log(); }
  // Requests in the log with this method and path.
  std::size_t count_requests(std::string_view method, std::string_view path) const;
  void clear_request_log() { server_->clear_request_log(); }

 private:
  Hg8145Options options_;
  std::unique_ptr<hg8145::Hg8145Router> router_;
  // Declared after the router, so it stops before the router it serves goes.
  std::unique_ptr<RouterServer> server_;
};

}  // namespace quorvel::sim
