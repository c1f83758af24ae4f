/*
 * Builds one HG6xx-family router state and serves it through a main RouterServer and, when a twin
 * port is set, a second server of the other scheme. Both servers get route families bound to the
 * same Hg6xxRouter, so a login or state change made through one is seen through the other. The
 * router's restart hook restarts the main server and the twin, and start, stop, restarting and the
 * request-log calls cover both servers.
 */
#include "sim/huawei-hg6xx/hg6xx_simulator.hpp"

namespace quorvel::sim {
namespace {

// Builds one server's settings; the main and twin servers differ only in scheme and port, and the
// main one gets its control port set afterwards.
RouterServerOptions server_options(const Hg6xxOptions& options, bool use_tls, int port) {
  RouterServerOptions server;
  server.name = std::string(hg6xx::model_name(options.model)) + " simulator";
  server.bind_address = options.bind_address;
  server.port = port;
  server.use_tls = use_tls;
  server.allow_non_loopback = options.allow_non_loopback;
  server.certificate_name = "HuaweiHomeGateway";
  server.reboot_downtime = options.reboot_downtime;
  return server;
}

// A device given in the options replaces the model's demo identity; sessions and counters start at
// their defaults.
hg6xx::RouterState initial_state(const Hg6xxOptions& options) {
  hg6xx::RouterState state;
  state.model = options.model;
  state.device = options.device.value_or(hg6xx::demo_device_info(options.model));
  state.username = options.username;
  state.password = options.password;
  state.quirks = options.quirks;
  return state;
}

}  // namespace

// The router is built from options_, not options, because options has already been moved into
// options_ by then.
Hg6xxSimulator::Hg6xxSimulator(Hg6xxOptions options)
    : options_(std::move(options)),
      router_(std::make_unique<hg6xx::Hg6xxRouter>(initial_state(options_), options_.lock)) {
  // Each family draws its routes from the same router and differs only in the scheme string passed
  // to routes(), so http and https answers share one state.
  const auto family = [this](bool use_tls) {
    RouterFamily family;
    family.routes = router_->routes(use_tls ? "https" : "http");
    family.not_found = [this](const HttpRequest& request) { return router_->not_found(request); };
    family.state_json = [this] { return router_->state_json(); };
    family.on_boot = [this] { router_->on_boot(); };
    return family;
  };
  auto main_options = server_options(options_, options_.use_tls, options_.port);
  // Only the main server gets the control (state) endpoint; the twin is built without one.
  main_options.control_port = options_.control_port;
  server_ = std::make_unique<RouterServer>(std::move(main_options), family(options_.use_tls));
  // The twin takes the opposite scheme, e.g. use_tls false with twin_port 443 gives http on port
  // and https on 443.
  if (options_.twin_port) {
    twin_ = std::make_unique<RouterServer>(
        server_options(options_, !options_.use_tls, *options_.twin_port),
        family(!options_.use_tls));
  }
  // One router behind both ports: a restart takes both away.
  router_->set_restart([this] {
    server_->restart();
    if (twin_) twin_->restart();
  });
}

Hg6xxSimulator::~Hg6xxSimulator() {
  stop();
}

void Hg6xxSimulator::start() {
  server_->start();
  if (twin_) twin_->start();
}

// Stops the twin before the main server, the reverse of start; the destructor calls this as well.
void Hg6xxSimulator::stop() {
  if (twin_) twin_->stop();
  server_->stop();
}

bool Hg6xxSimulator::restarting() const {
  return server_->restarting() || (twin_ && twin_->restarting());
}

std::vector<LoggedRequest> Hg6xxSimulator::request_log() const {
  auto entries = server_->request_log();
  if (twin_) {
    const auto more = twin_->request_log();
    entries.insert(entries.end(), more.begin(), more.end());
  }
  return entries;
}

// Prefixes each entry with its own server's scheme, e.g. "https GET /", with all main-server lines
// before the twin's.
std::vector<std::string> Hg6xxSimulator::request_lines() const {
  std::vector<std::string> lines;
  const auto add = [&lines](const RouterServer& server) {
    const std::string scheme = server.options().use_tls ? "https " : "http ";
    for (const auto& entry : server.request_log()) {
      lines.push_back(scheme + entry.method + " " + entry.path);
    }
  };
  add(*server_);
  if (twin_) add(*twin_);
  return lines;
}

void Hg6xxSimulator::clear_request_log() {
  server_->clear_request_log();
  if (twin_) twin_->clear_request_log();
}

}  // namespace quorvel::sim
