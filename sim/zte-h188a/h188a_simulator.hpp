#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/common/router_server.hpp"
#include "sim/zte-h188a/h188a_router.hpp"

namespace quorvel::sim {

// The demo credentials a fresh simulator accepts unless told otherwise.
inline constexpr const char* kH188aDefaultUser = "admin";
inline constexpr const char* kH188aDefaultPassword = "quorvel-demo";

struct H188aOptions {
  // Where to listen. Only 127.0.0.0/8 (or ::1) unless allow_non_loopback is set by a test that
  // runs inside a network namespace it made itself.
  std::string bind_address = "127.0.0.1";
  int port = 0;         // 0: an ephemeral port, read back with port()
  bool use_tls = true;  // false: plain HTTP
  bool allow_non_loopback = false;
  std::string username = kH188aDefaultUser;
  std::string password = kH188aDefaultPassword;
  // The router's own idle logout, the session lifetime (minutes since the last admin request).
  int idle_timeout_minutes = 5;
  // Wrong passwords in a row before the sign-in is locked, and for how long.
  int lock_threshold = 3;
  std::chrono::seconds locking_time{60};
  h188a::PreemptStyle preempt_style = h188a::PreemptStyle::HiddenInput;
  // See RouterConfig::get_logout_ends_session: false makes an open shell adoptable.
  bool get_logout_ends_session = true;
  // How long the router stays unreachable after a restart order (0: it answers again at once).
  std::chrono::milliseconds reboot_downtime{0};
  // The firmware RSA private key in PEM; empty: a fresh 2048-bit key per simulator.
  std::string rsa_private_key_pem;
  // The router's state at start; none: the demo state with the credentials above.
  std::optional<h188a::H188aState> initial_state;
  // Odd answers a real router gives (see h188a::RouterFaults); none by default.
  h188a::RouterFaults faults;
  // The state endpoint's port on 127.0.0.1 (0: any free one); none: no endpoint.
  std::optional<int> control_port;
};

// A ZTE ZXHN H188A V6.0 on loopback: HTTPS with a self-signed certificate, the sign-in chain,
// page tokens, the Check header, field encryption and every data tag, over a live state. The
// protocol is the H188aRouter's request table; the shared router server carries it.
class H188aSimulator {
 public:
  explicit H188aSimulator(H188aOptions options = {});
  ~H188aSimulator();
  H188aSimulator(const H188aSimulator&) = delete;
  H188aSimulator& operator=(const H188aSimulator&) = delete;

  // Binds and starts serving; throws with the reason when the address cannot be used.
  void start() { server_->start(); }
  void stop() { server_->stop(); }
  bool running() const { return server_->running(); }

  int port() const { return server_->port(); }
  // "127.0.0.1:8443": what the console is given as the router's address.
  std::string address() const { return server_->address(); }
  // "https://127.0.0.1:8443/"
  std::string base_url() const { return server_->base_url(); }
  // The state endpoint's port once started with control_port; none otherwise.
  std::optional<int> control_port() const { return server_->control_port(); }
  const H188aOptions& options() const { return options_; }
  // The web server under the router: its restart window and its raw request log.
  RouterServer& server() { return *server_; }

  // The firmware public key the console must seal to (QUORVEL_H188A_PUBKEY_FILE).
  std::string public_key_pem() const;
  void write_public_key_pem(const std::filesystem::path& path) const;
  // RSA PKCS#1 v1.5 decryption with the firmware private key; none when it does not decrypt.
  std::optional<std::string> rsa_decrypt(std::string_view base64_block) const;

  // Everything the router holds, for inspection and set-up; see H188aRouter.
  h188a::H188aRouter& router() { return *router_; }
  const h188a::H188aRouter& router() const { return *router_; }

  h188a::H188aState state() const { return router_->state(); }
  void mutate_state(const std::function<void(h188a::H188aState&)>& change) {
    router_->mutate_state(change);
  }
  // The state as the state endpoint serves it.
  std::string state_json() const;
  std::vector<h188a::RequestRecord> request_log() const;
  void clear_request_log() { server_->clear_request_log(); }

 private:
  H188aOptions options_;
  std::unique_ptr<h188a::H188aRouter> router_;
  // Declared after the router, so it stops before the router it serves goes.
  std::unique_ptr<RouterServer> server_;
};

}  // namespace quorvel::sim
