// The HG8145 runs the contract suite every family runs; its own cases are in the files beside.
#include "tests/huawei_hg8145_support/hg8145_under_test.hpp"

namespace quorvel::testing {

INSTANTIATE_TEST_SUITE_P(Families, ContractSuite,
                         ::testing::Values(FamilyCase{
                             "Hg8145", [] { return std::make_unique<Hg8145UnderTest>(); }}),
                         family_case_name);

}  // namespace quorvel::testing
