#include "sim/common/router_server.hpp"

#include <httplib.h>

#include <stdexcept>
#include <utility>

#include "sim/common/loopback.hpp"

namespace quorvel::sim {

namespace {

// Long enough for the answer to a restart order to leave before the port closes.
constexpr std::chrono::milliseconds kRestartGrace{300};

}  // namespace

RouterServer::RouterServer(RouterServerOptions options, RouterFamily family)
    : options_(std::move(options)), family_(std::move(family)), log_(options_.log_capacity) {
  if (!options_.allow_non_loopback && !is_loopback_address(options_.bind_address)) {
    throw std::invalid_argument(options_.name + ": " + options_.bind_address +
                                " is not a loopback address");
  }
  if (options_.control_port && !family_.state_json) {
    throw std::invalid_argument(options_.name + ": a state endpoint needs the router's state");
  }
}

RouterServer::~RouterServer() {
  stop();
}

void RouterServer::start() {
  {
    std::lock_guard guard(restarter_mutex_);
    if (restarter_.joinable()) restarter_.join();
  }
  std::lock_guard lock(lifecycle_mutex_);
  if (server_ || restarting_) throw std::logic_error(options_.name + ": already started");
  stopping_ = false;
  if (options_.use_tls) {
    tls_ = make_self_signed_identity(options_.certificate_name, options_.bind_address);
  }
  listen_on(options_.port);
  if (options_.control_port) {
    try {
      control_.emplace(*options_.control_port, family_.state_json,
                       [this] { return request_log_json(log_.entries()); });
    } catch (...) {
      close_listener();
      throw;
    }
  }
}

void RouterServer::listen_on(int port) {
  if (tls_) {
    server_ =
        std::make_unique<httplib::SSLServer>(tls_->certificate.get(), tls_->private_key.get());
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  if (!server_->is_valid()) {
    server_.reset();
    throw std::runtime_error(options_.name + ": the HTTPS server could not load its certificate");
  }
  // Without it every small answer waits for the client's delayed acknowledgement (about 40 ms).
  server_->set_tcp_nodelay(true);
  // One router per address: the library's default SO_REUSEPORT would let a second simulator (or
  // a stale one) share the port and split the requests between two states. SO_REUSEADDR alone
  // still lets a restart listen again at once.
  server_->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
    HeaderPairs headers(req.headers.begin(), req.headers.end());
    const HttpRequest request = make_request(req.method, req.target, std::move(headers), req.body);
    HttpResponse response;
    answer(request, response);
    log_.add(request, response);
    res.status = response.status;
    for (const auto& [name, value] : response.headers) res.set_header(name, value);
    if (response.content_type.empty()) {
      res.body = std::move(response.body);
    } else {
      res.set_content(std::move(response.body), response.content_type.c_str());
    }
  };
  server_->Get(".*", handler);
  server_->Post(".*", handler);
  server_->Put(".*", handler);
  server_->Patch(".*", handler);
  server_->Delete(".*", handler);
  server_->Options(".*", handler);

  int bound = -1;
  if (port == 0) {
    bound = server_->bind_to_any_port(options_.bind_address);
  } else if (server_->bind_to_port(options_.bind_address, port)) {
    bound = port;
  }
  if (bound <= 0) {
    server_.reset();
    throw std::runtime_error(options_.name + ": cannot listen on " + options_.bind_address + ":" +
                             std::to_string(port));
  }
  port_ = bound;
  listener_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
  for (int i = 0; i < 2000 && !server_->is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void RouterServer::close_listener() {
  if (!server_) return;
  server_->stop();
  if (listener_.joinable()) listener_.join();
  server_.reset();
}

void RouterServer::answer(const HttpRequest& request, HttpResponse& response) const {
  if (unavailable_) {
    response = HttpResponse::plain_text(503, "Service Unavailable");
  } else if (const Route* route = find_route(family_.routes, request)) {
    response = route->handler(request);
  } else if (family_.not_found) {
    response = family_.not_found(request);
  } else {
    response = HttpResponse::plain_text(404, "Not Found");
  }
}

void RouterServer::stop() {
  {
    std::lock_guard lock(lifecycle_mutex_);
    stopping_ = true;
  }
  lifecycle_changed_.notify_all();
  const auto join_restarter = [this] {
    std::lock_guard guard(restarter_mutex_);
    if (restarter_.joinable()) restarter_.join();
  };
  join_restarter();
  {
    std::lock_guard lock(lifecycle_mutex_);
    close_listener();
    control_.reset();
  }
  // A request answered while the port closed may have asked for a restart; that cycle saw the
  // stop and ended at once.
  join_restarter();
}

bool RouterServer::running() const {
  std::lock_guard lock(lifecycle_mutex_);
  return server_ && server_->is_running();
}

std::string RouterServer::address() const {
  const bool v6 = options_.bind_address.find(':') != std::string::npos;
  const std::string host = v6 ? "[" + options_.bind_address + "]" : options_.bind_address;
  return host + ":" + std::to_string(port_);
}

std::string RouterServer::base_url() const {
  return std::string(options_.use_tls ? "https://" : "http://") + address() + "/";
}

std::optional<int> RouterServer::control_port() const {
  std::lock_guard lock(lifecycle_mutex_);
  if (!control_) return std::nullopt;
  return control_->port();
}

// Runs on a server thread, often inside the family's own lock: only hands the work to a thread
// of its own.
void RouterServer::restart() {
  if (restarting_.exchange(true)) return;
  std::lock_guard guard(restarter_mutex_);
  // The previous cycle has ended (restarting_ was clear), so this join does not wait.
  if (restarter_.joinable()) restarter_.join();
  restarter_ = std::thread([this] { restart_cycle(); });
}

void RouterServer::restart_cycle() {
  std::unique_lock lock(lifecycle_mutex_);
  const auto stopped = [this] { return stopping_; };
  const auto boot = [&] {
    if (!family_.on_boot || stopping_) return;
    // The family takes its own lock; a request thread holding it may be waiting for this one.
    lock.unlock();
    family_.on_boot();
    lock.lock();
  };
  const auto downtime = options_.reboot_downtime;
  if (downtime.count() <= 0) {
    boot();
  } else if (options_.reboot_answer == RebootAnswer::ServiceUnavailable) {
    unavailable_ = true;
    if (!lifecycle_changed_.wait_for(lock, downtime, stopped)) boot();
    unavailable_ = false;
  } else if (!lifecycle_changed_.wait_for(lock, kRestartGrace, stopped)) {
    close_listener();
    if (!lifecycle_changed_.wait_for(lock, downtime, stopped)) {
      boot();
      if (!stopping_) {
        try {
          listen_on(port_);
        } catch (const std::exception&) {
          // The port was taken while the router was down; it stays down, as a dead router would.
        }
      }
    }
  }
  restarting_ = false;
}

}  // namespace quorvel::sim
