/*
 * Adapts the F-series family to the contract suite's RouterUnderTest interface. start creates and
 * starts a simulator, open aims a family adapter at that simulator's address using the caller's
 * HTTP state, and stop shuts the simulator down. Credentials, the implemented operations and the
 * lock threshold come from the simulator's defaults and the family type, so they follow those
 * definitions.
 */
#include "tests/zte_fxxx_support/fseries_under_test.hpp"

#include "routers/zte-fxxx/zte_fxxx_family.hpp"

namespace quorvel::testing {

FSeriesUnderTest::~FSeriesUnderTest() {
  stop();
}

void FSeriesUnderTest::start() {
  simulator_ = std::make_unique<sim::FSeriesSimulator>();
  simulator_->start();
}

void FSeriesUnderTest::stop() {
  // The destructor also calls stop, so it must cope with no simulator; reset leaves simulator_
  // empty for a later start.
  if (simulator_) simulator_->stop();
  simulator_.reset();
}

// Needs start to have run first: simulator_ is dereferenced without a check.
std::unique_ptr<router::RouterAdapter> FSeriesUnderTest::open(http::HttpState& http) {
  return router::make_family_adapter<router::zte_fxxx::ZteFxxxFamily>(
      simulator_->address(), router::AdapterContext{http, {}});
}

std::unique_ptr<router::RouterAdapter> FSeriesUnderTest::open_unreachable(http::HttpState& http) {
  // A loopback address no test listens on: the connection is refused at once.
  return router::make_family_adapter<router::zte_fxxx::ZteFxxxFamily>(
      "127.0.0.254", router::AdapterContext{http, {}});
}

std::string FSeriesUnderTest::unreachable_error() const {
  return "RouterUnreachableException";
}

std::string FSeriesUnderTest::username() const {
  return sim::kFSeriesDefaultUser;
}

std::string FSeriesUnderTest::password() const {
  return sim::kFSeriesDefaultPassword;
}

std::vector<router::OperationId> FSeriesUnderTest::implemented() const {
  return implemented_by<router::zte_fxxx::ZteFxxxFamily>();
}

std::optional<int> FSeriesUnderTest::lock_threshold() const {
  // A default-constructed options struct gives the same threshold as the simulator that start
  // builds without options.
  return sim::FSeriesOptions{}.lock_threshold;
}

}  // namespace quorvel::testing
