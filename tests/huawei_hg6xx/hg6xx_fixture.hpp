#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/http/http_bridge.hpp"
#include "tests/huawei_hg6xx_support/hg6xx_under_test.hpp"

namespace quorvel::testing {

// A simulated HG6xx-family router on loopback and a signed-out adapter of one member on it.
class Hg6xxFixture : public ::testing::Test {
 protected:
  ~Hg6xxFixture() override {
    // The console's kept-alive connections close before the router's servers stop.
    adapter_.reset();
    http_.reset();
    sim_.reset();
  }

  void start(router::hg6xx::Member member, sim::Hg6xxOptions options = {}) {
    member_ = member;
    // On the default ports the console is given the bare address, as a user types it.
    bare_address_ = options.port == 80 && options.twin_port == 443;
    adapter_.reset();
    http_.reset();
    sim_.reset();
    options.model = simulated_model(member);
    sim_ = std::make_unique<sim::Hg6xxSimulator>(std::move(options));
    sim_->start();
    http_ = std::make_unique<http::HttpState>();
    adapter_ = open_member(member, address(), *http_);
  }

  // The router's http port 80 beside https 443 on `bind`, as a real one serves them. Only root
  // may listen there; others skip the test.
  bool start_on_both_ports(router::hg6xx::Member member, const std::string& bind,
                           sim::Hg6xxOptions options = {}) {
    options.bind_address = bind;
    options.port = 80;
    options.use_tls = false;
    options.twin_port = 443;
    try {
      start(member, std::move(options));
      return true;
    } catch (const std::exception& error) {
      if (::geteuid() != 0) return false;
      throw;
    }
  }

  [[nodiscard]] std::string address() const {
    return bare_address_ ? sim_->options().bind_address : sim_->address();
  }

  void sign_in(const std::string& password = sim::kHg6xxDefaultPassword) {
    adapter_->authenticate(sim::kHg6xxDefaultUser, password, nullptr);
  }

  [[nodiscard]] std::vector<std::string> lines() const { return sim_->request_lines(); }

  // The logged request `method path` (the last one), failing the test when there is none.
  [[nodiscard]] sim::LoggedRequest last(const std::string& method, const std::string& path) const {
    const auto log = sim_->request_log();
    for (auto entry = log.rbegin(); entry != log.rend(); ++entry) {
      if (entry->method == method && entry->path == path) return *entry;
    }
    ADD_FAILURE() << "no " << method << " " << path;
    return {};
  }

  router::hg6xx::Member member_ = router::hg6xx::Member::hg6xx;
  std::unique_ptr<sim::Hg6xxSimulator> sim_;
  std::unique_ptr<http::HttpState> http_;
  std::unique_ptr<router::hg6xx::Hg6xxAdapter> adapter_;
  bool bare_address_ = false;
};

// Runs `call`, expecting the error class `Error` with exactly `message`.
template <class Error, class Call>
void expect_error(Call&& call, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "expected: " << message;
  } catch (const Error& error) {
    EXPECT_EQ(std::string(error.what()), message);
  }
}

inline constexpr const char* kDemoPasswordSha256 =
    "165a5758c63faffcdd91360e793325adfc5def9bee6361ba3dbe7d1cb958da61";
inline constexpr const char* kDemoPasswordBase64 = "cXVvcnZlbC1kZW1v";

}  // namespace quorvel::testing
