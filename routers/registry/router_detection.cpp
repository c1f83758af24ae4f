/*
 * Detects a router's model from its landing page. It fetches the page over HTTPS, then HTTP, and
 * swaps a blank page for the first non-blank login page. It then tests the page against each table
 * row's fingerprint in order. Fetch failures are caught and turned into text, so a probe reports
 * matched, no-match or unreachable as a variant, which is then rendered as JSON.
 */
#include "routers/registry/router_detection.hpp"

#include <array>
#include <optional>

#include "host/core/ascii.hpp"
#include "host/core/log.hpp"
#include "host/http/http_bridge.hpp"
#include "routers/registry/adapter_table.hpp"
#include "routers/registry/page_text.hpp"

namespace quorvel::router {
namespace {

// A full probe fetches at most two landing pages and four login pages, so timeouts alone bound it
// near 2 × 4000 + 4 × 2500 = 18000 ms.
constexpr std::uint64_t kLandingLimitMs = 4000;
constexpr std::uint64_t kLoginPageLimitMs = 2500;

// A page as fetched, or the text of why it could not be.
struct Fetch {
  std::optional<http::HttpResponse> response;
  std::string failure;
};

Fetch fetch_page(http::HttpState& http, const std::string& url, std::uint64_t limit_ms) {
  http::HttpRequest request;
  request.method = "GET";
  request.url = url;
  request.headers = {{"Accept", "text/html,*/*"}};
  request.timeout_ms = limit_ms;
  // Routers present self-signed certificates for their own address; the page is only read to
  // recognise the model and nothing is sent to it.
  request.accept_invalid_certs = true;
  // Every exception is caught here, so a failed fetch never leaves probe_router_page by throwing.
  try {
    return Fetch{http::perform(http, request), {}};
  } catch (const BridgeError& e) {
    return Fetch{std::nullopt, e.message()};
  } catch (const std::exception& e) {
    return Fetch{std::nullopt, e.what()};
  }
}

// Some routers answer "/" with an empty page and keep their sign-in form elsewhere.
std::optional<http::HttpResponse> first_non_blank_login_page(http::HttpState& http,
                                                             const ProbeOrigins& origins) {
  // Tries the https origin, then the http one, and login.html before login.cgi under each; the
  // first non-blank body wins.
  for (const std::string* origin : {&origins.https, &origins.http}) {
    for (const char* path : {"/login.html", "/login.cgi"}) {
      auto fetched = fetch_page(http, *origin + path, kLoginPageLimitMs);
      if (fetched.response && !is_blank(fetched.response->body)) return fetched.response;
    }
  }
  return std::nullopt;
}

}  // namespace

ProbeOrigins ProbeOrigins::for_host(std::string_view host) {
  return ProbeOrigins{"https://" + std::string(host), "http://" + std::string(host)};
}

const AdapterDescriptor* match_landing_page(std::string_view body) {
  const std::string lowered = lower_ascii(body);
  // Lower-casing after decoding lets references that spell upper-case letters meet the lower-case
  // fingerprint texts.
  const std::string decoded = lower_ascii(decode_printable_references(body));
  for (const auto& row : adapter_table()) {
    if (row.fingerprint.matches(lowered) || row.fingerprint.matches(decoded)) return &row;
  }
  return nullptr;
}

RouterProbeResult probe_router_page(http::HttpState& http, const ProbeOrigins& origins) {
  auto landing = fetch_page(http, origins.https + "/", kLandingLimitMs);
  if (!landing.response) {
    auto plain = fetch_page(http, origins.http + "/", kLandingLimitMs);
    // When both fetches fail, the HTTPS error is the one reported.
    if (!plain.response) return ProbeUnreachable{landing.failure};
    landing.response = std::move(plain.response);
  }
  http::HttpResponse page = *std::move(landing.response);

  if (is_blank(page.body)) {
    if (auto login = first_non_blank_login_page(http, origins)) page = *std::move(login);
  }
  // A body that is blank but not empty is not unreachable: it goes on to matching.
  if (page.body.empty()) {
    return ProbeUnreachable{"HTTP " + std::to_string(page.status) + " with empty body"};
  }

  if (const auto* row = match_landing_page(page.body)) {
    log::debug("router detection: " + page.url + " is " + row->id);
    return ProbeMatched{row};
  }
  log::debug("router detection: " + page.url + " matches no known model");
  // The whole body, not an excerpt, goes back in the result.
  return ProbeNoMatch{std::move(page.body)};
}

Json probe_result_json(const RouterProbeResult& result) {
  struct ToJson {
    Json operator()(const ProbeMatched& m) const {
      return {{"result", "matched"}, {"id", m.descriptor->id}};
    }
    Json operator()(const ProbeNoMatch& n) const {
      return {{"result", "no-match"}, {"text", n.text}};
    }
    Json operator()(const ProbeUnreachable& u) const {
      return {{"result", "unreachable"}, {"error", u.error}};
    }
  };
  return std::visit(ToJson{}, result);
}

}  // namespace quorvel::router
