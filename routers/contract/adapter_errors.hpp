#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "routers/contract/records.hpp"

namespace quorvel::router {

// The adapter error family. Every member's `name()` is its own class name, so the interface can
// rebuild the same kind from the serialised form.
class AdapterException : public std::runtime_error {
 public:
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] std::string message() const { return what(); }

 protected:
  AdapterException(std::string name, const std::string& message)
      : std::runtime_error(message), name_(std::move(name)) {}

 private:
  std::string name_;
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

class OperationFailedException : public AdapterException {
 public:
  explicit OperationFailedException(const std::string& message)
      : AdapterException("OperationFailedException", message) {}
};

// Raised by AdapterScaffold for an operation its adapter does not override.
class AdapterNotImplementedException : public AdapterException {
 public:
  explicit AdapterNotImplementedException(AdapterMeta meta);

  [[nodiscard]] const AdapterMeta& meta() const { return meta_; }

 private:
  AdapterMeta meta_;
};

// A failure outside the family that some operations name themselves (a cancelled ping raises
// "AbortError"/"Aborted"; a few adapters raise their own plain errors). Callers treat it like
// OperationFailedException; it travels as {"name", "message"} all the same.
class PlainAdapterError : public std::runtime_error {
 public:
  PlainAdapterError(std::string name, const std::string& message)
      : std::runtime_error(message), name_(std::move(name)) {}

  [[nodiscard]] const std::string& name() const { return name_; }

  static PlainAdapterError aborted() { return PlainAdapterError("AbortError", "Aborted"); }

 private:
  std::string name_;
};

}  // namespace quorvel::router
