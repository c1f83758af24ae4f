#pragma once

#include <functional>
#include <stop_token>
#include <string>

namespace quorvel::http {
class HttpState;
}

namespace quorvel::router {

// The computer's own diagnostic tools, for adapters whose ping and traceroute run on this
// computer rather than on the router. Each answers the tool's text or throws (a plain error
// text as the Host's system commands do); raising `stop` (the call's cancellation signal) kills
// the tool at once. Empty when the Host has not wired them.
struct HostTools {
  std::function<std::string(const std::string& host, unsigned count, std::stop_token stop)> ping;
  std::function<std::string(const std::string& host, unsigned maxHops, std::stop_token stop)>
      traceroute;
};

// What the Host lends every adapter it creates. `http` is the same client table that serves the
// `http_request` command, so an adapter and the interface share cookie jars per router host.
// Everything here outlives every adapter.
struct AdapterContext {
  http::HttpState& http;
  HostTools tools;
};

}  // namespace quorvel::router
