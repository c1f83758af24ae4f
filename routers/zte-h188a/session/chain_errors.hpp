#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvel::router::h188a {

// Failures of the H188A sign-in chain and request layer. They never leave the adapter:
// `authenticate` and `with_recovery` turn them into members of the adapter error family.
class ChainError : public std::runtime_error {
 public:
  [[nodiscard]] const std::string& name() const { return name_; }
  // The chain's own failure code; empty for SessionExpiredError.
  [[nodiscard]] const std::string& code() const { return code_; }

 protected:
  ChainError(std::string name, std::string code, const std::string& message)
      : std::runtime_error(message), name_(std::move(name)), code_(std::move(code)) {}

 private:
  std::string name_;
  std::string code_;
};

// The router refused the user name or password, with its lock time when it reported one.
class InvalidCredentialsError : public ChainError {
 public:
  explicit InvalidCredentialsError(std::optional<std::int64_t> lockingTime);
  [[nodiscard]] std::optional<std::int64_t> lockingTime() const { return locking_time_; }

 private:
  std::optional<std::int64_t> locking_time_;
};

// One of the chain's steps (reach_router, reload_after_recovery, bootstrap_token, fetch_salt,
// submit_login, load_shell) failed.
class LoginChainError : public ChainError {
 public:
  LoginChainError(std::string_view step, std::string_view detail);
};

// The request that displaces another administrator's session failed.
class TakeoverError : public ChainError {
 public:
  explicit TakeoverError(std::string_view detail);
};

// The router answered with its login or timeout page instead of admin data.
class SessionExpiredError : public ChainError {
 public:
  SessionExpiredError();
};

}  // namespace quorvel::router::h188a
