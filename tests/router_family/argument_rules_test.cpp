/*
 * Checks the argument rules shared by every router. The MAC and IPv4 validators accept a sample
 * form or refuse it by throwing OperationFailedException. check_arguments applies an operation's
 * rules to its arguments, and its refusal carries a failure kind, the field name and a fixed JSON
 * form.
 */
#include "routers/family/argument_rules.hpp"

#include <gtest/gtest.h>

#include "routers/contract/adapter_errors.hpp"

namespace quorvel::router {
namespace {

TEST(ArgumentRules, AddressFormsEveryRouterShares) {
  struct Case {
    std::string value;
    bool mac;
    bool ipv4;
  };
  // Each row is run through both validators, so a valid MAC also shows that the IPv4 rule refuses
  // it. The empty string passes both.
  const std::vector<Case> cases{
      {"aa:BB:cc:00:11:22", true, false},
      {"AA-BB-CC-00-11-22", true, false},
      {"AA:BB-CC:00:11:22", false, false},  // one separator throughout
      {"AA:BB:CC:00:11", false, false},
      {"AA:BB:CC:00:11:2G", false, false},
      {"192.168.1.1", false, true},
      {" 10.0.0.254 ", false, true},  // surrounding blanks are the family's to trim
      {"192.168.1.256", false, false},
      {"192.168.1", false, false},
      {"192.168..1", false, false},
      {"1.2.3.4.5", false, false},
      {"", true, true},  // empty is the family's to refuse in its own words
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    if (c.mac) {
      EXPECT_NO_THROW(rules::mac_address("mac", c.value));
    } else {
      EXPECT_THROW(rules::mac_address("mac", c.value), OperationFailedException);
    }
    if (c.ipv4) {
      EXPECT_NO_THROW(rules::ipv4_address("ip", c.value));
    } else {
      EXPECT_THROW(rules::ipv4_address("ip", c.value), OperationFailedException);
    }
  }
}

TEST(ArgumentRules, ARefusalNamesItsFieldAndKind) {
  try {
    // The MAC is valid but 300 is past the 0-255 range of an octet, so the refusal names the ip
    // field.
    check_arguments<OperationId::addDhcpBinding>(DhcpBinding{"aa:bb:cc:00:11:22", "300.1.1.1", {}});
    FAIL();
  } catch (const OperationFailedException& error) {
    EXPECT_EQ(error.kind(), FailureKind::invalidValue);
    EXPECT_EQ(error.field(), "ip");
    EXPECT_EQ(
        error.to_json().dump(),
        R"({"name":"OperationFailedException","message":"ip is not an IPv4 address","kind":"invalidValue","field":"ip"})");
  }
  // Only the exception type is checked here, not which rule refused the five-character password.
  EXPECT_THROW(
      check_arguments<OperationId::changeWifiPassword>(std::string("short"), std::optional<Band>()),
      OperationFailedException);
  // An operation that takes no arguments has nothing to refuse.
  EXPECT_NO_THROW(check_arguments<OperationId::getWifiInfo>());
}

}  // namespace
}  // namespace quorvel::router
