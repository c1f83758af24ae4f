/*
 * Describes the router for the console. identify_router checks that the landing page answers.
 * router_info then builds the identity from the board the session cached at sign-in, or from
 * generic names when there is none.
 */
#include "routers/openwrt-luci/session/router_identity.hpp"

#include "host/core/command_error.hpp"
#include "routers/contract/adapter_errors.hpp"

namespace quorvel::router::openwrt {

RouterInfo router_info(const std::string& gateway, const std::optional<BoardInfo>& board) {
  // With no board every field is empty, giving manufacturer "OpenWrt", model "Generic OpenWrt" and
  // firmware "unknown".
  const BoardInfo known = board.value_or(BoardInfo{});
  RouterInfo info;
  info.gatewayIp = gateway;
  info.manufacturer = known.distribution.value_or("OpenWrt");
  info.model = known.model.value_or("Generic OpenWrt");
  info.firmwareVersion = known.version.value_or("unknown");
  info.capabilities.listDevices = true;
  info.capabilities.reboot = true;
  // No admin section: the adapter cannot change LuCI's password, and a screen whose one
  // action fails would only mislead.
  info.capabilities.supportedSections = {Section::overview, Section::devices, Section::system,
                                         Section::settings};
  return info;
}

RouterInfo identify_router(LuciSession& session) {
  const std::string gateway = session.gateway();
  http::HttpRequest request;
  request.method = "GET";
  request.url = "https://" + gateway + "/";
  // Uses the shorter reach limit of 4000 ms, against 8000 ms for RPC calls. The response is
  // discarded, and only a BridgeError is turned into RouterUnreachableException.
  request.timeout_ms = kReachTimeoutMs;
  request.accept_invalid_certs = true;
  try {
    (void)http::perform(session.http(), request);
  } catch (const BridgeError& error) {
    throw RouterUnreachableException(std::string("OpenWrt LuCI not reachable: ") + error.what());
  }
  return router_info(gateway, session.cached_board());
}

}  // namespace quorvel::router::openwrt
