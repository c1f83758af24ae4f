#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/core/json.hpp"

namespace quorvel::router::openwrt {

// One answer of LuCI's JSON-RPC module: {"id": …, "result": …, "error": …}.
struct RpcReply {
  Json result;        // null when the member is null or missing
  std::string error;  // the error member as text; empty when null, missing or empty
};

// The reply in `body`; none when the body is not a JSON object (an HTML error page, a cut answer).
[[nodiscard]] std::optional<RpcReply> read_rpc_reply(std::string_view body);

// The text an error member stands for: a string as it is, a JSON-RPC error object by its
// message (with its code when it has one), anything else as compact JSON; null gives "".
[[nodiscard]] std::string error_text(const Json& error);

}  // namespace quorvel::router::openwrt
