#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "host/core/json.hpp"
#include "routers/registry/adapter_descriptor.hpp"

namespace quorvel::http {
class HttpState;
}

namespace quorvel::router {

// Where the landing page of a router is looked for: "https://" and "http://" before its address.
struct ProbeOrigins {
  std::string https;
  std::string http;

  // The router's address without scheme: a host name or IPv4 address, with ":port" if any.
  static ProbeOrigins for_host(std::string_view host);
};

struct ProbeMatched {
  const AdapterDescriptor* descriptor;  // a row of adapter_table()
};
struct ProbeNoMatch {
  std::string text;  // the page that was tested
};
struct ProbeUnreachable {
  std::string error;
};
using RouterProbeResult = std::variant<ProbeMatched, ProbeNoMatch, ProbeUnreachable>;

// The first row, in table order, whose fingerprint holds for the page as sent or for its copy
// with numeric references decoded; null when none does.
const AdapterDescriptor* match_landing_page(std::string_view body);

// Fetches the landing page (HTTPS first, then HTTP; a blank page is replaced by the first
// non-blank login page) and matches it. Never throws for a router that fails: network failures
// answer ProbeUnreachable, an unknown page ProbeNoMatch.
RouterProbeResult probe_router_page(http::HttpState& http, const ProbeOrigins& origins);

// {"result":"matched","id":…}, {"result":"no-match","text":…} or
// {"result":"unreachable","error":…}.
Json probe_result_json(const RouterProbeResult& result);

}  // namespace quorvel::router
