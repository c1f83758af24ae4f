/*
 * Builds the wire JSON of router errors: RouterError writes name and message, and each subclass
 * adds its own fields to its parent's object. The constructors here fold extra facts into the
 * message text, either a lock notice or the scaffold's identity. The two name lists give the fixed
 * set of error names that travel.
 */
#include "routers/contract/adapter_errors.hpp"

namespace quorvel::router {
namespace {

std::string with_lock_notice(const std::string& message, std::optional<std::int64_t> locking_time) {
  // A missing, zero or negative time leaves the message as given; a time of 30 appends " (router
  // locked for 30s)".
  if (!locking_time || *locking_time <= 0) return message;
  return message + " (router locked for " + std::to_string(*locking_time) + "s)";
}

}  // namespace

Json RouterError::to_json() const {
  Json out = Json::object();
  out["name"] = name();
  out["message"] = message();
  return out;
}

InvalidCredentialsException::InvalidCredentialsException(const std::string& message,
                                                         std::optional<std::int64_t> lockingTime)
    : AdapterException("InvalidCredentialsException", with_lock_notice(message, lockingTime)),
      locking_time_(lockingTime) {}

Json InvalidCredentialsException::to_json() const {
  Json out = AdapterException::to_json();
  // lockingTime is written whenever it is known, even when it is zero and so absent from the
  // message.
  if (locking_time_) out["lockingTime"] = *locking_time_;
  return out;
}

Json OperationFailedException::to_json() const {
  Json out = AdapterException::to_json();
  out["kind"] = std::string(to_text(kind_));
  // field and code are left out when unset rather than written as null.
  if (detail_.field) out["field"] = *detail_.field;
  if (detail_.code) out["code"] = *detail_.code;
  return out;
}

AdapterNotImplementedException::AdapterNotImplementedException(AdapterMeta meta)
    : AdapterException("AdapterNotImplementedException",
                       "Adapter scaffold \"" + meta.adapterId + "\" recognized your " +
                           meta.vendor + " " + meta.model +
                           " but does not yet implement the protocol. See EGYPT_ROUTERS.md for "
                           "status + how to help."),
      meta_(std::move(meta)) {}

Json AdapterNotImplementedException::to_json() const {
  Json out = AdapterException::to_json();
  out["adapterId"] = meta_.adapterId;
  out["vendor"] = meta_.vendor;
  out["model"] = meta_.model;
  return out;
}

// The function-local static is built once on the first call, and the returned reference stays
// valid afterwards.
const std::vector<std::string_view>& adapter_error_names() {
  static const std::vector<std::string_view> names{
      "NotOnLocalNetworkException",      "FingerprintMismatchException",
      "RouterUnreachableException",      "AuthenticationFailedException",
      "InvalidCredentialsException",     "NotAuthenticatedException",
      "CapabilityNotSupportedException", "OperationFailedException",
      "AdapterNotImplementedException",
  };
  return names;
}

const std::vector<std::string_view>& plain_error_names() {
  static const std::vector<std::string_view> names{"AbortError"};
  return names;
}

}  // namespace quorvel::router
