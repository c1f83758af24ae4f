/*
 * Maps each console member to its simulator model, and builds adapters and contract-suite cases
 * for all five members, each driven against its own loopback simulator. start builds a simulator
 * whose options set only the model and must run before open, which reads that simulator's address.
 * stop and the destructor destroy it. open_unreachable never touches the simulator, so it works
 * before start as well. Each case from hg6xx_family_cases makes a fresh Hg6xxUnderTest for its
 * member.
 */
#include "tests/huawei_hg6xx_support/hg6xx_under_test.hpp"

namespace quorvel::testing {

using router::hg6xx::Member;

sim::hg6xx::Model simulated_model(Member member) {
  switch (member) {
    case Member::hg6xx:
      return sim::hg6xx::Model::hg6xx;
    case Member::dg8045:
      return sim::hg6xx::Model::dg8045;
    case Member::echolife:
      return sim::hg6xx::Model::echolife;
    case Member::dn8245v:
      return sim::hg6xx::Model::dn8245v;
    case Member::optixstar:
      return sim::hg6xx::Model::optixstar;
  }
  // The switch returns for all five members, so this line is reached only for a value outside the
  // enumerators, and it then falls back to the hg6xx model.
  return sim::hg6xx::Model::hg6xx;
}

std::unique_ptr<router::hg6xx::Hg6xxAdapter> open_member(Member member, const std::string& address,
                                                         http::HttpState& http) {
  // The context's second field is left default, and the adapter is returned signed out.
  return std::make_unique<router::hg6xx::Hg6xxAdapter>(address, router::AdapterContext{http, {}},
                                                       member);
}

Hg6xxUnderTest::~Hg6xxUnderTest() {
  stop();
}

void Hg6xxUnderTest::start() {
  sim::Hg6xxOptions options;
  options.model = simulated_model(member_);
  simulator_ = std::make_unique<sim::Hg6xxSimulator>(options);
  simulator_->start();
}

void Hg6xxUnderTest::stop() {
  // reset on an empty pointer does nothing, so calling stop again and then the destructor is
  // harmless.
  simulator_.reset();
}

std::unique_ptr<router::RouterAdapter> Hg6xxUnderTest::open(http::HttpState& http) {
  return open_member(member_, simulator_->address(), http);
}

std::unique_ptr<router::RouterAdapter> Hg6xxUnderTest::open_unreachable(http::HttpState& http) {
  // A loopback address no test listens on: every connection is refused at once.
  return open_member(member_, "127.0.0.254", http);
}

// The HG6xx login reports the router unreachable; the OptiXstar's token login cannot tell a
// missing router from a refused token and reports its failed login.
std::string Hg6xxUnderTest::unreachable_error() const {
  // The suite compares this exception type name as text.
  return member_ == Member::optixstar ? "AuthenticationFailedException"
                                      : "RouterUnreachableException";
}

std::vector<router::OperationId> Hg6xxUnderTest::implemented() const {
  // The list comes from the family as a whole, so all five members report the same operations.
  return implemented_by<router::hg6xx::Hg6xxFamily>();
}

std::vector<FamilyCase> hg6xx_family_cases() {
  std::vector<FamilyCase> cases;
  for (const auto& [name, member] :
       std::vector<std::pair<std::string, Member>>{{"Hg6xx", Member::hg6xx},
                                                   {"Dg8045", Member::dg8045},
                                                   {"EchoLife", Member::echolife},
                                                   {"Dn8245v", Member::dn8245v},
                                                   {"OptiXstar", Member::optixstar}}) {
    // The lambda captures member by value, so each case builds an under-test for its own member
    // every time it is called.
    cases.push_back({name, [member] { return std::make_unique<Hg6xxUnderTest>(member); }});
  }
  return cases;
}

}  // namespace quorvel::testing
