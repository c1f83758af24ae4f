#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/core/json.hpp"

namespace quorvel {

// Anything a command handler throws to fail the command. `value()` is the error exactly as the
// interface receives it in `{"ok":false,"error":…}`.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  [[nodiscard]] virtual Json value() const = 0;
};

// The bare-text failure of the system tool commands and of the dispatcher's own refusals.
class PlainCommandError : public CommandError {
 public:
  using CommandError::CommandError;
  [[nodiscard]] Json value() const override { return what(); }
};

// A command failure whose serialised form was built elsewhere (the router engine's error records).
class JsonCommandError : public CommandError {
 public:
  JsonCommandError(std::string summary, Json value)
      : CommandError(std::move(summary)), value_(std::move(value)) {}
  [[nodiscard]] Json value() const override { return value_; }

 private:
  Json value_;
};

enum class BridgeErrorKind { InvalidRequest, Network, Timeout, Tls, Keychain, Probe, Internal };

std::string_view bridge_error_kind_name(BridgeErrorKind kind);

// The Host commands' error record: a kind and a text, or for Timeout the limit in milliseconds.
class BridgeError : public CommandError {
 public:
  BridgeError(BridgeErrorKind kind, std::string message);
  static BridgeError timeout(std::uint64_t limit_ms);

  [[nodiscard]] BridgeErrorKind kind() const { return kind_; }
  [[nodiscard]] const std::string& message() const { return message_; }
  [[nodiscard]] std::uint64_t timeout_ms() const { return timeout_ms_; }
  [[nodiscard]] Json value() const override;

 private:
  BridgeError(std::uint64_t limit_ms);
  BridgeErrorKind kind_;
  std::string message_;
  std::uint64_t timeout_ms_ = 0;
};

}  // namespace quorvel
