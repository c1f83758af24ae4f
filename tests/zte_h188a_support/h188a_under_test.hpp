#pragma once

#include <filesystem>
#include <memory>

#include "sim/zte-h188a/h188a_simulator.hpp"
#include "tests/contract_suite/contract_suite.hpp"

namespace quorvel::testing {

// The H188A as the contract suite drives it: its simulator with the demo state over HTTPS, the
// family adapter, silent re-login after expiry, and the lock after three wrong passwords.
class H188aUnderTest : public RouterUnderTest {
 public:
  ~H188aUnderTest() override;

  void start() override;
  void stop() override;
  std::unique_ptr<router::RouterAdapter> open(http::HttpState& http) override;
  std::unique_ptr<router::RouterAdapter> open_unreachable(http::HttpState& http) override;
  [[nodiscard]] std::string unreachable_error() const override;
  [[nodiscard]] std::string username() const override;
  [[nodiscard]] std::string password() const override;
  [[nodiscard]] std::vector<router::OperationId> implemented() const override;
  bool expire_sessions() override;
  [[nodiscard]] std::optional<int> lock_threshold() const override;

 private:
  std::unique_ptr<sim::H188aSimulator> simulator_;
  std::filesystem::path key_file_;
};

}  // namespace quorvel::testing
