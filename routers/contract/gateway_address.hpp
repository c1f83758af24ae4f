#pragma once

#include <string>
#include <string_view>

namespace quorvel::router {

// A router address as adapters keep it: one leading "http://" or "https://" (any case) removed,
// then every trailing "/" removed. "HTTPS://192.168.1.1//" becomes "192.168.1.1".
std::string normalize_gateway_address(std::string_view address);

}  // namespace quorvel::router
