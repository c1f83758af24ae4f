#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/http/http_bridge.hpp"
#include "routers/zte-h188a/session/request_headers.hpp"

namespace quorvel::router::h188a {

// Time limits of the router's requests, in milliseconds.
inline constexpr std::uint64_t kSignInTimeoutMs = 10000;
inline constexpr std::uint64_t kAdminTimeoutMs = 15000;
inline constexpr std::uint64_t kShortTimeoutMs = 5000;

// Sends one request to the router through the Host's shared client of its address (and so its
// cookie jar). The router's certificate is self-signed, so it is never verified. Throws
// BridgeError.
http::HttpResponse send_to_router(http::HttpState& http, std::string method, std::string url,
                                  HeaderList headers, std::optional<std::string> body,
                                  std::uint64_t timeoutMs);

}  // namespace quorvel::router::h188a
