#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/core/json.hpp"
#include "routers/contract/records.hpp"

namespace quorvel::router {

// The root of every failure a router operation raises on purpose. Each error knows its wire form,
// {"name": its class name, "message": …} plus its own fields, so the engine serialises any of them
// without asking which one it is, and the interface rebuilds the same kind by name.
class RouterError : public std::runtime_error {
 public:
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] std::string message() const { return what(); }

  // The wire form; a subclass adds its own fields to its parent's.
  [[nodiscard]] virtual Json to_json() const;

 protected:
  RouterError(std::string name, const std::string& message)
      : std::runtime_error(message), name_(std::move(name)) {}

 private:
  std::string name_;
};

// The adapter error family. Every member's `name()` is its own class name.
class AdapterException : public RouterError {
 protected:
  using RouterError::RouterError;
};

class NotOnLocalNetworkException : public AdapterException {
 public:
  explicit NotOnLocalNetworkException(
      const std::string& message = "Not on a local (RFC1918) network")
      : AdapterException("NotOnLocalNetworkException", message) {}
};

class FingerprintMismatchException : public AdapterException {
 public:
  explicit FingerprintMismatchException(
      const std::string& message = "Router fingerprint did not match H188A V6.0")
      : AdapterException("FingerprintMismatchException", message) {}
};

class RouterUnreachableException : public AdapterException {
 public:
  explicit RouterUnreachableException(const std::string& message = "Router unreachable")
      : AdapterException("RouterUnreachableException", message) {}
};

class AuthenticationFailedException : public AdapterException {
 public:
  explicit AuthenticationFailedException(const std::string& message = "Authentication failed")
      : AdapterException("AuthenticationFailedException", message) {}
};

// With a positive locking time the message gains " (router locked for Ns)".
class InvalidCredentialsException : public AdapterException {
 public:
  static constexpr const char* kDefaultMessage = "Invalid router credentials";

  explicit InvalidCredentialsException(const std::string& message = kDefaultMessage,
                                       std::optional<std::int64_t> lockingTime = std::nullopt);

  [[nodiscard]] std::optional<std::int64_t> lockingTime() const { return locking_time_; }
  [[nodiscard]] Json to_json() const override;

 private:
  std::optional<std::int64_t> locking_time_;
};

class NotAuthenticatedException : public AdapterException {
 public:
  explicit NotAuthenticatedException(
      const std::string& message = "Not authenticated \u2014 call authenticate() first")
      : AdapterException("NotAuthenticatedException", message) {}
};

// `capability` is the operation's name, or the longer text some adapters give.
class CapabilityNotSupportedException : public AdapterException {
 public:
  explicit CapabilityNotSupportedException(const std::string& capability)
      : AdapterException("CapabilityNotSupportedException",
                         "Capability not supported on this router: " + capability),
        capability_(capability) {}

  [[nodiscard]] const std::string& capability() const { return capability_; }

 private:
  std::string capability_;
};

// What went wrong with an operation, as the interface explains it to the user in either language.
// The message beside it is the developer's English detail and never the text a user reads.
enum class FailureKind {
  invalidValue,    // a value was refused before anything was sent; `field` names it
  notFound,        // the item named does not exist on the router
  duplicate,       // the item exists already
  refused,         // the router refused the request; `code` is its own code
  unreadable,      // the router's answer could not be read
  cipherMismatch,  // the router could not decrypt an encrypted field (another firmware key)
  failed,          // anything else
};

template <>
struct ValueSet<FailureKind> {
  static constexpr std::string_view name = "OperationFailureKind";
  static constexpr std::string_view label = "failure kind";
  static constexpr std::array<std::string_view, 7> names{
      "invalidValue", "notFound", "duplicate", "refused", "unreadable", "cipherMismatch", "failed"};
};

// Where a refusal came from: the contract field or argument concerned, and the router's own code.
struct FailureDetail {
  std::optional<std::string> field;
  std::optional<std::string> code;
};

class OperationFailedException : public AdapterException {
 public:
  OperationFailedException(FailureKind kind, const std::string& message, FailureDetail detail = {})
      : AdapterException("OperationFailedException", message),
        kind_(kind),
        detail_(std::move(detail)) {}
  // A failure with no more precise kind.
  explicit OperationFailedException(const std::string& message)
      : OperationFailedException(FailureKind::failed, message) {}

  // A value refused before sending: the message states the rule, `field` the value it broke.
  static OperationFailedException invalid(std::string field, const std::string& message) {
    return {FailureKind::invalidValue, message, {std::move(field), std::nullopt}};
  }

  [[nodiscard]] FailureKind kind() const { return kind_; }
  [[nodiscard]] const std::optional<std::string>& field() const { return detail_.field; }
  [[nodiscard]] const std::optional<std::string>& code() const { return detail_.code; }
  [[nodiscard]] Json to_json() const override;

 private:
  FailureKind kind_;
  FailureDetail detail_;
};

// Raised by scaffold families for an operation they do not implement yet.
class AdapterNotImplementedException : public AdapterException {
 public:
  explicit AdapterNotImplementedException(AdapterMeta meta);

  [[nodiscard]] const AdapterMeta& meta() const { return meta_; }
  [[nodiscard]] Json to_json() const override;

 private:
  AdapterMeta meta_;
};

// A failure outside the family that some operations name themselves (a cancelled ping raises
// "AbortError"/"Aborted"; a few adapters raise their own plain errors). Callers treat it like
// OperationFailedException; it travels as {"name", "message"} all the same.
class PlainAdapterError : public RouterError {
 public:
  PlainAdapterError(std::string name, const std::string& message)
      : RouterError(std::move(name), message) {}

  static PlainAdapterError aborted() { return PlainAdapterError("AbortError", "Aborted"); }
};

// The class names of the adapter error family as they travel (the interface must know each), and
// the plain names operations raise.
[[nodiscard]] const std::vector<std::string_view>& adapter_error_names();
[[nodiscard]] const std::vector<std::string_view>& plain_error_names();

}  // namespace quorvel::router
