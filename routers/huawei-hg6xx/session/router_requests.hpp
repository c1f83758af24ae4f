#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/http/http_bridge.hpp"

namespace quorvel::router::hg6xx {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Time limits of the family's requests, in milliseconds.
inline constexpr std::uint64_t kDeviceInfoTimeoutMs = 4000;
inline constexpr std::uint64_t kLoginTimeoutMs = 8000;
inline constexpr std::uint64_t kTokenTimeoutMs = 5000;
inline constexpr std::uint64_t kFormTimeoutMs = 8000;
inline constexpr std::uint64_t kLogoutTimeoutMs = 4000;
inline constexpr std::uint64_t kOptixstarRebootTimeoutMs = 6000;

// "{scheme}://{address}{path}", a "/" put in front of a path that lacks one.
[[nodiscard]] std::string router_url(std::string_view scheme, std::string_view address,
                                     std::string_view path);

// One request through the Host's shared client of the router's address (its cookie jar too).
// These routers present self-signed certificates on https, so certificates are not verified; the
// same client mode on http keeps one jar for both schemes. Throws BridgeError.
http::HttpResponse send_to_router(http::HttpState& http, std::string method, std::string url,
                                  HeaderList headers, std::optional<std::string> body,
                                  std::uint64_t timeoutMs);

// The response header `name` (lower case), empty when absent.
[[nodiscard]] std::string header_of(const http::HttpResponse& response, const std::string& name);

}  // namespace quorvel::router::hg6xx
