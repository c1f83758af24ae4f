#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "host/core/command_error.hpp"
#include "host/http/http_bridge.hpp"

namespace quorvel::testing {

inline http::HttpRequest request(std::string method, std::string url) {
  http::HttpRequest out;
  out.method = std::move(method);
  out.url = std::move(url);
  return out;
}

// Runs `call` and answers the BridgeError it threw; fails the test when it threw nothing.
inline std::optional<BridgeError> bridge_error_of(const std::function<void()>& call) {
  try {
    call();
  } catch (const BridgeError& e) {
    return e;
  }
  ADD_FAILURE() << "expected a BridgeError";
  return std::nullopt;
}

}  // namespace quorvel::testing
