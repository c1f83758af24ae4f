/*
 * Decodes LuCI JSON-RPC reply bodies. read_rpc_reply parses the envelope, and error_text flattens
 * its error member into one line of text.
 */
#include "routers/openwrt-luci/data/rpc_reply.hpp"

namespace quorvel::router::openwrt {

std::string error_text(const Json& error) {
  if (error.is_null()) return {};
  if (error.is_string()) return error.get<std::string>();
  if (error.is_object()) {
    const auto message = error.find("message");
    if (message != error.end() && message->is_string()) {
      const auto code = error.find("code");
      const std::string text = message->get<std::string>();
      if (code != error.end() && code->is_number_integer()) {
        // {"message":"denied","code":7} gives "denied (7)"; a code that is not an integer is
        // dropped.
        return text + " (" + std::to_string(code->get<std::int64_t>()) + ")";
      }
      return text;
    }
    // For an object without a text message, {} gives "" and any other object falls through to its
    // JSON.
    if (error.empty()) return {};
  }
  if (error.is_array() && error.empty()) return {};
  // Numbers, booleans and non-empty lists come out as compact JSON: 5 gives "5" and [1] gives
  // "[1]".
  return error.dump();
}

std::optional<RpcReply> read_rpc_reply(std::string_view body) {
  Json parsed = Json::parse(body.begin(), body.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  RpcReply reply;
  if (const auto result = parsed.find("result"); result != parsed.end()) reply.result = *result;
  if (const auto error = parsed.find("error"); error != parsed.end()) {
    reply.error = error_text(*error);
  }
  return reply;
}

}  // namespace quorvel::router::openwrt
