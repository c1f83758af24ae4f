// The H188A's answer readers against answers kept as files (answers/<operation>/<case>/).
#include <gtest/gtest.h>

#include "routers/contract/contract_json.hpp"
#include "routers/zte-h188a/ops/device_ops.hpp"
#include "routers/zte-h188a/ops/forwarding_ops.hpp"
#include "routers/zte-h188a/ops/system_ops.hpp"
#include "tests/contract_suite/answer_fixtures.hpp"

namespace {

namespace ops = quorvel::router::h188a::ops;
using quorvel::router::encode;

// Each entry pairs an operation name with a lambda that parses a recorded answer with the family's
// reader and encodes the result with the contract's encode. check_answer_cases can then compare
// that result with the stored record for every case under that operation's folder.
TEST(H188aAnswers, EveryRecordedAnswerReadsAsItsRecord) {
  quorvel::testing::check_answer_cases(
      std::string(QUORVEL_SOURCE_DIR) + "/tests/zte_h188a_ops/answers",
      {
          {"getDslInfo", [](std::string_view a) { return encode(ops::read_dsl_info(a)); }},
          {"getConnectedDevices",
           [](std::string_view a) { return encode(ops::read_connected_devices(a)); }},
          {"getDhcpLeases", [](std::string_view a) { return encode(ops::read_dhcp_leases(a)); }},
          {"getDmzConfig", [](std::string_view a) { return encode(ops::read_dmz_config(a)); }},
          {"getIdleTimeout", [](std::string_view a) { return encode(ops::read_idle_timeout(a)); }},
      });
}

}  // namespace
