// The F-series runs the contract suite every family runs; its own cases are in the files beside.
#include "tests/zte_fxxx_support/fseries_under_test.hpp"

namespace quorvel::testing {

INSTANTIATE_TEST_SUITE_P(Families, ContractSuite,
                         ::testing::Values(FamilyCase{
                             "FSeries", [] { return std::make_unique<FSeriesUnderTest>(); }}),
                         family_case_name);

}  // namespace quorvel::testing
