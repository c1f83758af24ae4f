/*
 * Connects the simulated H188A to the contract suite. start() launches a simulator with default
 * options and keeps the path of the public-key file it writes; stop() stops the simulator and
 * deletes that file. The open methods build the family adapter over the caller's HTTP state,
 * either against the simulator's address or against an address where nothing listens.
 */
#include "tests/zte_h188a_support/h188a_under_test.hpp"

#include "routers/zte-h188a/h188a_family.hpp"
#include "tests/zte_h188a_support/simulated_h188a.hpp"

namespace quorvel::testing {

H188aUnderTest::~H188aUnderTest() {
  stop();
}

void H188aUnderTest::start() {
  simulator_ = start_simulator_with_key({}, key_file_);
}

void H188aUnderTest::stop() {
  // Safe to call more than once, because the destructor calls it again. Failures to remove the key
  // file are ignored.
  if (simulator_) simulator_->stop();
  simulator_.reset();
  std::error_code ignored;
  if (!key_file_.empty()) std::filesystem::remove(key_file_, ignored);
}

std::unique_ptr<router::RouterAdapter> H188aUnderTest::open(http::HttpState& http) {
  return router::make_family_adapter<router::h188a::H188aFamily>(simulator_->address(),
                                                                 router::AdapterContext{http, {}});
}

std::unique_ptr<router::RouterAdapter> H188aUnderTest::open_unreachable(http::HttpState& http) {
  // A loopback address no test listens on: the connection is refused at once.
  return router::make_family_adapter<router::h188a::H188aFamily>("127.0.0.254",
                                                                 router::AdapterContext{http, {}});
}

// The sign-in chain's first step fails, and a failed chain is a failed sign-in.
std::string H188aUnderTest::unreachable_error() const {
  return "AuthenticationFailedException";
}

std::string H188aUnderTest::username() const {
  return sim::kH188aDefaultUser;
}

std::string H188aUnderTest::password() const {
  return sim::kH188aDefaultPassword;
}

std::vector<router::OperationId> H188aUnderTest::implemented() const {
  return implemented_by<router::h188a::H188aFamily>();
}

// Always returns true, because this simulator can expire its sessions on demand.
bool H188aUnderTest::expire_sessions() {
  simulator_->router().expire_sessions();
  return true;
}

std::optional<int> H188aUnderTest::lock_threshold() const {
  // Reports the lock threshold from the default options, which are the options start() launches
  // with.
  return sim::H188aOptions{}.lock_threshold;
}

}  // namespace quorvel::testing
