// The H188A runs the contract suite every family runs; its own cases are in the files beside.
#include "tests/zte_h188a_support/h188a_under_test.hpp"

namespace quorvel::testing {

INSTANTIATE_TEST_SUITE_P(Families, ContractSuite,
                         ::testing::Values(FamilyCase{
                             "H188a", [] { return std::make_unique<H188aUnderTest>(); }}),
                         family_case_name);

}  // namespace quorvel::testing
