/*
 * Gives each BridgeErrorKind its wire name and builds BridgeError. Its what() text is "Kind:
 * message" for logs, while value() yields the {kind, message} record sent to the interface. For
 * Timeout, the message member is the limit as a number rather than text.
 */
#include "host/core/command_error.hpp"

namespace quorvel {

std::string_view bridge_error_kind_name(BridgeErrorKind kind) {
  switch (kind) {
    case BridgeErrorKind::InvalidRequest: return "InvalidRequest";
    case BridgeErrorKind::Network: return "Network";
    case BridgeErrorKind::Timeout: return "Timeout";
    case BridgeErrorKind::Tls: return "Tls";
    case BridgeErrorKind::Keychain: return "Keychain";
    case BridgeErrorKind::Probe: return "Probe";
    case BridgeErrorKind::Internal: return "Internal";
  }
  // Reached only for a value outside the listed enumerators, which then reports as Internal.
  return "Internal";
}

BridgeError::BridgeError(BridgeErrorKind kind, std::string message)
    : CommandError(std::string(bridge_error_kind_name(kind)) + ": " + message),
      kind_(kind),
      message_(std::move(message)) {}

BridgeError::BridgeError(std::uint64_t limit_ms)
    : CommandError("Timeout: " + std::to_string(limit_ms)),
      kind_(BridgeErrorKind::Timeout),
      message_(std::to_string(limit_ms)),
      timeout_ms_(limit_ms) {}

BridgeError BridgeError::timeout(std::uint64_t limit_ms) { return BridgeError(limit_ms); }

Json BridgeError::value() const {
  Json out = Json::object();
  out["kind"] = bridge_error_kind_name(kind_);
  if (kind_ == BridgeErrorKind::Timeout) {
    // timeout(5000) serialises as {"kind":"Timeout","message":5000}, with the number and not a
    // string.
    out["message"] = timeout_ms_;
  } else {
    out["message"] = message_;
  }
  return out;
}

}  // namespace quorvel
