#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/http/http_bridge.hpp"
#include "routers/contract/operation_list.hpp"
#include "routers/contract/router_adapter.hpp"
#include "routers/family/family_adapter.hpp"

// The contract suite every router family runs: a family's test file describes how to start its
// simulator and open its adapter (a RouterUnderTest), instantiates ContractSuite with it in a few
// lines, and then adds only the cases that are its own.
namespace quorvel::testing {

// One family as the suite sees it.
class RouterUnderTest {
 public:
  virtual ~RouterUnderTest() = default;

  // Starts the family's simulator with its demo state, and stops it.
  virtual void start() = 0;
  virtual void stop() = 0;
  // A new, signed-out adapter for the running simulator.
  virtual std::unique_ptr<router::RouterAdapter> open(http::HttpState& http) = 0;
  // A new adapter for an address where nothing answers.
  virtual std::unique_ptr<router::RouterAdapter> open_unreachable(http::HttpState& http) = 0;
  // The class name of the error a sign-in to an unreachable router fails with.
  [[nodiscard]] virtual std::string unreachable_error() const = 0;

  [[nodiscard]] virtual std::string username() const = 0;
  [[nodiscard]] virtual std::string password() const = 0;
  // The operations the family implements.
  [[nodiscard]] virtual std::vector<router::OperationId> implemented() const = 0;

  // Makes the router forget every session, for a family that signs in again by itself; false
  // when the family has no silent re-login.
  virtual bool expire_sessions() { return false; }
  // How many wrong passwords in a row lock the router's sign-in, when it locks.
  [[nodiscard]] virtual std::optional<int> lock_threshold() const { return std::nullopt; }
};

// The implemented operations of a family built on the framework.
template <router::RouterFamily Family>
std::vector<router::OperationId> implemented_by() {
  return Family::operations().implemented();
}

struct FamilyCase {
  std::string name;
  std::function<std::unique_ptr<RouterUnderTest>()> make;
};

// Names the family in test output instead of the parameter's bytes.
inline void PrintTo(const FamilyCase& family, std::ostream* out) {
  *out << family.name;
}

// Prints the family's name as the test's parameter.
inline std::string family_case_name(const ::testing::TestParamInfo<FamilyCase>& info) {
  return info.param.name;
}

class ContractSuite : public ::testing::TestWithParam<FamilyCase> {
 protected:
  void SetUp() override;
  void TearDown() override;

  [[nodiscard]] bool implements(router::OperationId id) const;
  // The adapter, signed in with the family's credentials.
  router::RouterAdapter& adapter() { return *adapter_; }
  RouterUnderTest& router() { return *router_; }
  http::HttpState& http() { return *http_; }

 private:
  std::unique_ptr<RouterUnderTest> router_;
  std::unique_ptr<http::HttpState> http_;
  std::unique_ptr<router::RouterAdapter> adapter_;
  std::vector<router::OperationId> implemented_;
};

}  // namespace quorvel::testing
