#pragma once

#include <memory>

#include "sim/zte-fxxx/fseries_simulator.hpp"
#include "tests/contract_suite/contract_suite.hpp"

namespace quorvel::testing {

// The F-series as the contract suite drives it: its simulator over HTTPS, the family adapter,
// and the lock after three wrong passwords. The adapter does not sign in again by itself.
class FSeriesUnderTest : public RouterUnderTest {
 public:
  ~FSeriesUnderTest() override;

  void start() override;
  void stop() override;
  std::unique_ptr<router::RouterAdapter> open(http::HttpState& http) override;
  std::unique_ptr<router::RouterAdapter> open_unreachable(http::HttpState& http) override;
  [[nodiscard]] std::string unreachable_error() const override;
  [[nodiscard]] std::string username() const override;
  [[nodiscard]] std::string password() const override;
  [[nodiscard]] std::vector<router::OperationId> implemented() const override;
  [[nodiscard]] std::optional<int> lock_threshold() const override;

 private:
  std::unique_ptr<sim::FSeriesSimulator> simulator_;
};

}  // namespace quorvel::testing
