/*
 * Turns one set of H188aOptions into a running simulator: helpers derive the router's config, its
 * first state, its RSA key and the web server's options, then the constructor builds the router
 * first and the RouterServer second, handing it the router's request table, its not-found answer
 * and a state-JSON callback. Every later call forwards to one of the two: state, key and
 * decryption go to the router, while the request log is read from the server and turned into
 * RequestRecords.
 */
#include "sim/zte-h188a/h188a_simulator.hpp"

#include <fstream>
#include <stdexcept>

#include "sim/zte-h188a/h188a_state_json.hpp"

namespace quorvel::sim {

namespace {

// With no PEM given, each simulator gets a freshly generated key, so the console must be handed
// public_key_pem() of that instance.
h188a::RsaKeyPair firmware_key(const H188aOptions& options) {
  return options.rsa_private_key_pem.empty()
             ? h188a::RsaKeyPair::generate()
             : h188a::RsaKeyPair::from_private_pem(options.rsa_private_key_pem);
}

h188a::RouterConfig router_config(const H188aOptions& options) {
  h188a::RouterConfig config;
  config.preempt_style = options.preempt_style;
  config.get_logout_ends_session = options.get_logout_ends_session;
  config.lock_threshold = options.lock_threshold;
  config.locking_time = options.locking_time;
  // The cookie's secure setting is tied to use_tls and cannot be set on its own.
  config.secure_cookie = options.use_tls;
  // on_reboot stays empty here; the constructor fills it in.
  config.faults = options.faults;
  return config;
}

h188a::H188aState initial_state(const H188aOptions& options) {
  h188a::H188aState state = options.initial_state
                                ? *options.initial_state
                                : h188a::demo_state(options.username, options.password);
  // Set even when a test supplies initial_state, so a state's own idle timeout is replaced by the
  // option.
  state.idle_timeout_minutes = options.idle_timeout_minutes;
  return state;
}

RouterServerOptions server_options(const H188aOptions& options) {
  RouterServerOptions server;
  server.name = "H188A simulator";
  server.bind_address = options.bind_address;
  server.port = options.port;
  server.use_tls = options.use_tls;
  server.allow_non_loopback = options.allow_non_loopback;
  server.certificate_name = "ZXHN H188A";
  server.reboot_downtime = options.reboot_downtime;
  // The H188A closes its port while it restarts.
  server.reboot_answer = RebootAnswer::Silence;
  server.control_port = options.control_port;
  return server;
}

}  // namespace

H188aSimulator::H188aSimulator(H188aOptions options) : options_(std::move(options)) {
  // Checks the options' credentials, not those of a supplied initial_state, so both must be
  // non-empty even when the state carries its own.
  if (options_.username.empty() || options_.password.empty()) {
    throw std::invalid_argument("H188A simulator: user name and password must not be empty");
  }
  h188a::RouterConfig config = router_config(options_);
  // The server exists by the time a request can carry a restart order.
  config.on_reboot = [this] { server_->restart(); };
  router_ =
      std::make_unique<h188a::H188aRouter>(config, initial_state(options_), firmware_key(options_));
  RouterFamily family;
  // A copy of the route list; its handlers still point into the router, which must outlive the
  // server.
  family.routes = router_->request_table();
  family.not_found = [router = router_.get()](const HttpRequest& request) {
    return router->not_found(request);
  };
  family.state_json = [this] { return state_json(); };
  server_ = std::make_unique<RouterServer>(server_options(options_), std::move(family));
}

H188aSimulator::~H188aSimulator() = default;

std::string H188aSimulator::state_json() const {
  return h188a::state_to_json_text(router_->state());
}

std::vector<h188a::RequestRecord> H188aSimulator::request_log() const {
  std::vector<h188a::RequestRecord> records;
  for (const LoggedRequest& logged : server_->request_log()) {
    records.push_back(h188a::to_request_record(logged));
  }
  return records;
}

std::string H188aSimulator::public_key_pem() const {
  return router_->rsa().public_pem();
}

void H188aSimulator::write_public_key_pem(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << public_key_pem();
  out.close();
  // The stream is closed before the check so that a failed final flush also raises the error.
  if (!out) throw std::runtime_error("cannot write the public key to " + path.string());
}

std::optional<std::string> H188aSimulator::rsa_decrypt(std::string_view base64_block) const {
  return router_->rsa().decrypt_base64(base64_block);
}

}  // namespace quorvel::sim
