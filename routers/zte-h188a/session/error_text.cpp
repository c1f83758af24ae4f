/*
 * Turns exceptions into message text. describe_error puts the error's name before its message
 * unless the error is a BridgeError, whose own text is used as is. bridge_msg passes the message
 * through.
 */
#include "routers/zte-h188a/session/error_text.hpp"

#include "host/core/command_error.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/zte-h188a/session/chain_errors.hpp"

namespace quorvel::router::h188a {
namespace {

// Tries the adapter, chain and plain error families in turn; anything else, such as a bare
// std::runtime_error, is named "Error".
std::string name_of(const std::exception& error) {
  if (const auto* adapter = dynamic_cast<const AdapterException*>(&error)) return adapter->name();
  if (const auto* chain = dynamic_cast<const ChainError*>(&error)) return chain->name();
  if (const auto* plain = dynamic_cast<const PlainAdapterError*>(&error)) return plain->name();
  return "Error";
}

}  // namespace

// BridgeError's own text already reads "Kind: message" (the limit in milliseconds for Timeout).
std::string describe_error(const std::exception& error) {
  if (dynamic_cast<const BridgeError*>(&error) != nullptr) return error.what();
  return name_of(error) + ": " + error.what();
}

std::string bridge_msg(const std::exception& error) {
  return error.what();
}

}  // namespace quorvel::router::h188a
