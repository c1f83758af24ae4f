#pragma once

#include <memory>

#include "sim/openwrt-luci/luci_simulator.hpp"
#include "tests/contract_suite/contract_suite.hpp"

namespace quorvel::testing {

// OpenWrt as the contract suite drives it: its simulator with the demo state over HTTPS and the
// family adapter. LuCI neither locks its sign-in nor does the adapter sign in again by itself.
class OpenWrtUnderTest : public RouterUnderTest {
 public:
  ~OpenWrtUnderTest() override;

  void start() override;
  void stop() override;
  std::unique_ptr<router::RouterAdapter> open(http::HttpState& http) override;
  std::unique_ptr<router::RouterAdapter> open_unreachable(http::HttpState& http) override;
  [[nodiscard]] std::string unreachable_error() const override;
  [[nodiscard]] std::string username() const override;
  [[nodiscard]] std::string password() const override;
  [[nodiscard]] std::vector<router::OperationId> implemented() const override;

 private:
  std::unique_ptr<sim::LuciSimulator> simulator_;
};

}  // namespace quorvel::testing
