// Every member of the HG6xx family runs the contract suite; the family's own cases are beside.
#include "tests/huawei_hg6xx_support/hg6xx_under_test.hpp"

namespace quorvel::testing {

INSTANTIATE_TEST_SUITE_P(Hg6xxMembers, ContractSuite, ::testing::ValuesIn(hg6xx_family_cases()),
                         family_case_name);

}  // namespace quorvel::testing
