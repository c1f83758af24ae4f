/*
 * Confirms, without signing in, that the landing page comes from the expected router model, then
 * answers a fixed identity. identify_router loads "/" through send_to_router and maps a thrown
 * bridge error or a zero status to RouterUnreachableException. It then compares the lower-cased
 * server header and the entity-decoded, lower-cased page title against the expected substrings
 * before h188aIdentity fills in the record.
 */
#include "routers/zte-h188a/session/router_identity.hpp"

#include "host/core/ascii.hpp"
#include "routers/common/entities.hpp"
#include "routers/common/regex.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/zte-h188a/session/error_text.hpp"
#include "routers/zte-h188a/session/router_link.hpp"

namespace quorvel::router::h188a {
namespace {

// Response header names arrive lower-cased from the http bridge.
std::string header_value(const http::HttpResponse& response, const std::string& name) {
  // An absent header reads as empty, which then fails the fingerprint check instead of throwing
  // here.
  const auto found = response.headers.find(name);
  return found == response.headers.end() ? std::string() : found->second;
}

std::string page_title(std::string_view body) {
  // The match is lazy and dot-all, so the first title is taken even when it spans lines; a page
  // with no title gives an empty string.
  static const Regex title(R"(<title\b[^>]*>(.*?)</title\s*>)", Regex::kCaseless | Regex::kDotAll);
  const auto match = title.find(body);
  return match ? match->group(1) : std::string();
}

RouterInfo h188aIdentity(std::string_view address) {
  RouterInfo info;
  info.gatewayIp = std::string(address);
  info.manufacturer = "ZTE";
  info.model = "ZXHN H188A";
  info.firmwareVersion = "V6.0";
  info.isp = "WE Telecom Egypt";
  info.capabilities.readWifi = true;
  info.capabilities.changeWifiPassword = true;
  info.capabilities.changeWifiSsid = true;
  info.capabilities.listDevices = true;
  info.capabilities.reboot = true;
  info.capabilities.readDsl = true;
  // Data usage is the console's own section, not the router's: the shell adds it itself.
  info.capabilities.supportedSections = {
      Section::overview, Section::wifi,      Section::wlanAdvanced, Section::wps,
      Section::devices,  Section::mac,       Section::parental,     Section::dns,
      Section::upnp,     Section::ipv6,      Section::idleTimeout,  Section::portforward,
      Section::dmz,      Section::lan,       Section::bindings,     Section::dsl,
      Section::firmware, Section::sntp,      Section::system,       Section::admin,
      Section::diag,     Section::speedtest, Section::settings};
  return info;
}

}  // namespace

RouterInfo identify_router(http::HttpState& http, std::string_view address) {
  http::HttpResponse page;
  try {
    page = send_to_router(http, "GET", "https://" + std::string(address) + "/", {}, std::nullopt,
                          kAdminTimeoutMs);
  } catch (const std::exception& error) {
    throw RouterUnreachableException(bridge_msg(error));
  }
  // Status 0 means no HTTP answer came back, so it counts as unreachable, like a thrown bridge
  // error.
  if (page.status == 0) throw RouterUnreachableException();
  const std::string server = lower_ascii(header_value(page, "server"));
  const std::string title = lower_ascii(decode_entities(page_title(page.body)));
  // Both tests must pass: for example, server "zte web server" with title "login" still throws,
  // and the message quotes both values as they were seen.
  if (server.find("zte") == std::string::npos || title.find("h188a") == std::string::npos) {
    throw FingerprintMismatchException("server=\"" + server + "\" title=\"" + title + "\"");
  }
  return h188aIdentity(address);
}

}  // namespace quorvel::router::h188a
