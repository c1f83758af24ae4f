#pragma once

#include <memory>
#include <string>
#include <vector>

#include "routers/huawei-hg6xx/hg6xx_family.hpp"
#include "sim/huawei-hg6xx/hg6xx_simulator.hpp"
#include "tests/contract_suite/contract_suite.hpp"

namespace quorvel::testing {

// The simulator's model standing for the console's member.
sim::hg6xx::Model simulated_model(router::hg6xx::Member member);

// A new, signed-out adapter of `member` for the router at `address`.
std::unique_ptr<router::hg6xx::Hg6xxAdapter> open_member(router::hg6xx::Member member,
                                                         const std::string& address,
                                                         http::HttpState& http);

// One member of the family as the contract suite drives it: its simulator on loopback over http.
class Hg6xxUnderTest : public RouterUnderTest {
 public:
  explicit Hg6xxUnderTest(router::hg6xx::Member member) : member_(member) {}
  ~Hg6xxUnderTest() override;

  void start() override;
  void stop() override;
  std::unique_ptr<router::RouterAdapter> open(http::HttpState& http) override;
  std::unique_ptr<router::RouterAdapter> open_unreachable(http::HttpState& http) override;
  [[nodiscard]] std::string unreachable_error() const override;
  [[nodiscard]] std::string username() const override { return sim::kHg6xxDefaultUser; }
  [[nodiscard]] std::string password() const override { return sim::kHg6xxDefaultPassword; }
  [[nodiscard]] std::vector<router::OperationId> implemented() const override;

 private:
  router::hg6xx::Member member_;
  std::unique_ptr<sim::Hg6xxSimulator> simulator_;
};

// The five members as contract-suite cases.
std::vector<FamilyCase> hg6xx_family_cases();

}  // namespace quorvel::testing
