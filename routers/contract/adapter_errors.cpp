#include "routers/contract/adapter_errors.hpp"

namespace quorvel::router {
namespace {

std::string with_lock_notice(const std::string& message, std::optional<std::int64_t> locking_time) {
  if (!locking_time || *locking_time <= 0) return message;
  return message + " (router locked for " + std::to_string(*locking_time) + "s)";
}

}  // namespace

InvalidCredentialsException::InvalidCredentialsException(const std::string& message,
                                                         std::optional<std::int64_t> lockingTime)
    : AdapterException("InvalidCredentialsException", with_lock_notice(message, lockingTime)),
      locking_time_(lockingTime) {}

AdapterNotImplementedException::AdapterNotImplementedException(AdapterMeta meta)
    : AdapterException("AdapterNotImplementedException",
                       "Adapter scaffold \"" + meta.adapterId + "\" recognized your " +
                           meta.vendor + " " + meta.model +
                           " but does not yet implement the protocol. See EGYPT_ROUTERS.md for "
                           "status + how to help."),
      meta_(std::move(meta)) {}

}  // namespace quorvel::router
