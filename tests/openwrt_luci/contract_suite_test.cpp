// OpenWrt runs the contract suite every family runs; its own cases are in the files beside.
#include "tests/openwrt_luci_support/openwrt_under_test.hpp"

namespace quorvel::testing {

INSTANTIATE_TEST_SUITE_P(Families, ContractSuite,
                         ::testing::Values(FamilyCase{
                             "OpenWrt", [] { return std::make_unique<OpenWrtUnderTest>(); }}),
                         family_case_name);

}  // namespace quorvel::testing
