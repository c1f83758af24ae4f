#include "sim/zte-h188a/h188a_simulator.hpp"

#include <httplib.h>

#include <fstream>
#include <stdexcept>

#include "sim/common/loopback.hpp"

namespace quorvel::sim {

namespace {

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
  config.secure_cookie = options.use_tls;
  return config;
}

h188a::H188aState initial_state(const H188aOptions& options) {
  h188a::H188aState state = options.initial_state
                                ? *options.initial_state
                                : h188a::demo_state(options.username, options.password);
  state.idle_timeout_minutes = options.idle_timeout_minutes;
  return state;
}

}  // namespace

H188aSimulator::H188aSimulator(H188aOptions options) : options_(std::move(options)) {
  if (options_.username.empty() || options_.password.empty()) {
    throw std::invalid_argument("H188A simulator: user name and password must not be empty");
  }
  if (!options_.allow_non_loopback && !is_loopback_address(options_.bind_address)) {
    throw std::invalid_argument("H188A simulator: " + options_.bind_address +
                                " is not a loopback address");
  }
  h188a::RouterConfig config = router_config(options_);
  config.on_reboot = [this] { start_reboot(); };
  router_ =
      std::make_unique<h188a::H188aRouter>(config, initial_state(options_), firmware_key(options_));
}

H188aSimulator::~H188aSimulator() {
  stop();
}

void H188aSimulator::start() {
  std::lock_guard lock(lifecycle_mutex_);
  if (server_) throw std::logic_error("H188A simulator: already started");
  stopping_ = false;
  if (options_.use_tls) {
    tls_ = make_self_signed_identity("ZXHN H188A", options_.bind_address);
  }
  listen_on(options_.port);
}

void H188aSimulator::listen_on(int port) {
  if (tls_) {
    server_ =
        std::make_unique<httplib::SSLServer>(tls_->certificate.get(), tls_->private_key.get());
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  if (!server_->is_valid()) {
    server_.reset();
    throw std::runtime_error("H188A simulator: the HTTPS server could not load its certificate");
  }
  // Without it every small answer waits for the client's delayed acknowledgement (about 40 ms).
  server_->set_tcp_nodelay(true);
  const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
    h188a::HttpRequest request{req.method, req.target, {}, req.body};
    for (const auto& [name, value] : req.headers) request.headers.emplace_back(name, value);
    h188a::HttpResponse response = router_->handle(request);
    res.status = response.status;
    for (const auto& [name, value] : response.headers) res.set_header(name, value);
    res.set_content(std::move(response.body), response.content_type.c_str());
  };
  server_->Get(".*", handler);
  server_->Post(".*", handler);

  int bound = -1;
  if (port == 0) {
    bound = server_->bind_to_any_port(options_.bind_address);
  } else if (server_->bind_to_port(options_.bind_address, port)) {
    bound = port;
  }
  if (bound <= 0) {
    server_.reset();
    throw std::runtime_error("H188A simulator: cannot listen on " + options_.bind_address + ":" +
                             std::to_string(port));
  }
  port_ = bound;
  listener_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
  for (int i = 0; i < 2000 && !server_->is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void H188aSimulator::stop() {
  {
    std::lock_guard lock(lifecycle_mutex_);
    stopping_ = true;
  }
  lifecycle_changed_.notify_all();
  if (rebooter_.joinable()) rebooter_.join();
  std::lock_guard lock(lifecycle_mutex_);
  if (!server_) return;
  server_->stop();
  if (listener_.joinable()) listener_.join();
  server_.reset();
}

// Runs on a server thread inside the router's lock: only hands the work to a thread of its own.
void H188aSimulator::start_reboot() {
  if (options_.reboot_downtime.count() <= 0 || rebooting_.exchange(true)) return;
  if (rebooter_.joinable()) rebooter_.join();
  rebooter_ = std::thread([this] { reboot_cycle(); });
}

void H188aSimulator::reboot_cycle() {
  std::unique_lock lock(lifecycle_mutex_);
  // Let the answer to the restart order leave before the port closes.
  if (!lifecycle_changed_.wait_for(lock, std::chrono::milliseconds(300),
                                   [this] { return stopping_; })) {
    if (server_) {
      server_->stop();
      if (listener_.joinable()) listener_.join();
      server_.reset();
    }
    const bool stopped =
        lifecycle_changed_.wait_for(lock, options_.reboot_downtime, [this] { return stopping_; });
    if (!stopped) {
      try {
        listen_on(port_);
      } catch (const std::exception&) {
        // The port was taken while the router was down; it stays down, as a dead router would.
      }
    }
  }
  rebooting_ = false;
}

bool H188aSimulator::running() const {
  return server_ && server_->is_running();
}

std::string H188aSimulator::address() const {
  const bool v6 = options_.bind_address.find(':') != std::string::npos;
  const std::string host = v6 ? "[" + options_.bind_address + "]" : options_.bind_address;
  return host + ":" + std::to_string(port_);
}

std::string H188aSimulator::base_url() const {
  return std::string(options_.use_tls ? "https://" : "http://") + address() + "/";
}

std::string H188aSimulator::public_key_pem() const {
  return router_->rsa().public_pem();
}

void H188aSimulator::write_public_key_pem(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << public_key_pem();
  out.close();
  if (!out) throw std::runtime_error("cannot write the public key to " + path.string());
}

std::optional<std::string> H188aSimulator::rsa_decrypt(std::string_view base64_block) const {
  return router_->rsa().decrypt_base64(base64_block);
}

}  // namespace quorvel::sim
