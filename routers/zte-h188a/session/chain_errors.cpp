/*
 * Builds the session's chain errors, each with a class name, a code and a message; the
 * session-expiry code is empty.
 */
#include "routers/zte-h188a/session/chain_errors.hpp"

namespace quorvel::router::h188a {
namespace {

std::string credentials_message(std::optional<std::int64_t> locking_time) {
  // Only a positive lock time is shown: 60 gives "router locked for 60s". Zero, negative or absent
  // values give the generic message.
  if (locking_time && *locking_time > 0) {
    return "Wrong credentials \u2014 router locked for " + std::to_string(*locking_time) + "s";
  }
  return "Invalid router username or password";
}

}  // namespace

// The stored lock time is kept only when positive, matching the message.
InvalidCredentialsError::InvalidCredentialsError(std::optional<std::int64_t> lockingTime)
    : ChainError("InvalidCredentialsError", "InvalidCredentials", credentials_message(lockingTime)),
      locking_time_(lockingTime && *lockingTime > 0 ? lockingTime : std::nullopt) {}

LoginChainError::LoginChainError(std::string_view step, std::string_view detail)
    : ChainError("LoginChainError", "LoginChainFailed",
                 "Login chain failed at " + std::string(step) + ": " + std::string(detail)) {}

TakeoverError::TakeoverError(std::string_view detail)
    : ChainError("TakeoverError", "PreemptFailed",
                 "Could not displace stale admin session: " + std::string(detail)) {}

SessionExpiredError::SessionExpiredError()
    : ChainError("SessionExpiredError", "", "H188A session expired") {}

}  // namespace quorvel::router::h188a
