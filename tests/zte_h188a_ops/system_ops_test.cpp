#include "routers/zte-h188a/ops/system_ops.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "routers/zte-h188a/ops/wifi_ops.hpp"
#include "sim_fixture.hpp"

namespace {

using namespace h188a_test;
namespace ops = quorvel::router::h188a::ops;
using quorvel::router::InvalidCredentialsException;
using quorvel::router::SntpConfig;

class H188aSystemOps : public SimulatedRouter {};

std::string dslParameter(const simh::H188aState& state, const std::string& name) {
  for (const auto& [key, value] : state.dsl) {
    if (key == name) return value;
  }
  return {};
}

TEST_F(H188aSystemOps, LineFiguresAreConvertedFromTheRoutersUnits) {
  startWith(demoWith([](simh::H188aState& state) {
    for (auto& [key, value] : state.dsl) {
      if (key == "Downstream_current_rate") value = "51234";
      if (key == "Downstream_noise_margin") value = "87";
    }
  }));
  const auto state = router().state();
  const auto dsl = ops::getDslInfo(session());
  EXPECT_EQ(dsl.downstreamMbps, 51);
  EXPECT_DOUBLE_EQ(dsl.snrMargin.value_or(-1), 8.7);
  EXPECT_EQ(dsl.lineStatus, std::optional<std::string>(dslParameter(state, "Status")));
  const auto up = std::stoll(dslParameter(state, "Upstream_current_rate"));
  EXPECT_EQ(dsl.upstreamMbps, static_cast<std::int64_t>(std::floor(up / 1000.0 + 0.5)));
}

TEST_F(H188aSystemOps, NoLineGivesTheEmptyRecord) {
  startWith(demoWith([](simh::H188aState& state) { state.dsl.clear(); }));
  const auto dsl = ops::getDslInfo(session());
  EXPECT_FALSE(dsl.downstreamMbps.has_value());
  EXPECT_FALSE(dsl.snrMargin.has_value());
}

TEST_F(H188aSystemOps, FirmwareIdentity) {
  const auto firmware = router().state().firmware;
  const auto info = ops::getFirmwareInfo(session());
  EXPECT_EQ(info.deviceType, firmware.model_name);
  EXPECT_EQ(info.serialNumber, firmware.serial_number);
  EXPECT_EQ(info.hardwareVersion, firmware.hardware_version);
  EXPECT_EQ(info.softwareVersion, firmware.software_version);
  EXPECT_EQ(info.bootVersion, firmware.boot_version);
}

TEST_F(H188aSystemOps, IdleTimeoutRoundTripAndRefusal) {
  EXPECT_EQ(ops::getIdleTimeout(session()), router().state().idle_timeout_minutes);
  ops::setIdleTimeout(session(), 17);
  EXPECT_EQ(router().state().idle_timeout_minutes, 17);
  EXPECT_EQ(ops::getIdleTimeout(session()), 17);
  router().clear_request_log();
  expectRefusal([&] { ops::setIdleTimeout(session(), 0); },
                "setIdleTimeout: minutes must be \u2265 1");
  EXPECT_TRUE(router().request_log().empty());
}

TEST_F(H188aSystemOps, ClockRoundTripWithFiveServerSlots) {
  SntpConfig wanted;
  wanted.zoneIndex = 31;
  wanted.ntpServers = {"pool.ntp.org", "time.google.com"};
  wanted.pollIntervalSec = 3600;
  wanted.dscp = "0";
  ops::setSntpConfig(session(), wanted);
  const auto read = ops::getSntpConfig(session());
  EXPECT_EQ(read.zoneIndex, 31);
  EXPECT_EQ(read.ntpServers,
            (std::vector<std::string>{"pool.ntp.org", "time.google.com", "", "", ""}));
  EXPECT_EQ(read.pollIntervalSec, 3600);
  // More than five servers are cut to five.
  wanted.ntpServers = {"a", "b", "c", "d", "e", "f"};
  ops::setSntpConfig(session(), wanted);
  EXPECT_EQ(ops::getSntpConfig(session()).ntpServers,
            (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_F(H188aSystemOps, RebootSignsOutAndTheNextOperationSignsInAgain) {
  const int before = router().state().reboot_count;
  ops::rebootRouter(session());
  EXPECT_EQ(router().state().reboot_count, before + 1);
  EXPECT_FALSE(session().isAuthenticated());
  EXPECT_FALSE(session().sessionToken().has_value());
  // The credentials were kept: the next read signs in by itself.
  EXPECT_EQ(ops::getFirmwareInfo(session()).deviceType, router().state().firmware.model_name);
  EXPECT_TRUE(session().isAuthenticated());
}

TEST_F(H188aSystemOps, AdminPasswordChangeSignsOutForGood) {
  ops::changeAdminPassword(session(), sim::kH188aDefaultPassword, "Sturdier-Pass-2");
  EXPECT_EQ(router().state().admin_password, "Sturdier-Pass-2");
  EXPECT_FALSE(session().isAuthenticated());
  EXPECT_FALSE(session().signedInUser().has_value());
  const auto form = lastPostTo("devauth_accountmgr_lua.lua");
  EXPECT_EQ(field(form, "Username"), sim::kH188aDefaultUser);
  const auto seeds = router().rsa_decrypt(field(form, "encode"));
  ASSERT_TRUE(seeds.has_value());
  EXPECT_EQ(seeds->size(), 33U);  // two 16-digit seeds joined by "+"
  // Without credentials nothing signs in again.
  EXPECT_THROW(ops::getFirmwareInfo(session()), quorvel::router::NotAuthenticatedException);
  // The new password opens a new session.
  session().authenticate(sim::kH188aDefaultUser, "Sturdier-Pass-2", nullptr);
  EXPECT_TRUE(session().isAuthenticated());
}

TEST_F(H188aSystemOps, WrongOldAdminPasswordKeepsTheSession) {
  try {
    ops::changeAdminPassword(session(), "not-the-password", "Sturdier-Pass-2");
    ADD_FAILURE() << "the router accepted a wrong old password";
  } catch (const InvalidCredentialsException& error) {
    EXPECT_EQ(std::string(error.what()), "Old admin password rejected");
  }
  EXPECT_EQ(router().state().admin_password, sim::kH188aDefaultPassword);
  EXPECT_TRUE(session().isAuthenticated());
  EXPECT_NO_THROW(ops::getFirmwareInfo(session()));
  expectRefusal([&] { ops::changeAdminPassword(session(), "x", ""); },
                "changeAdminPassword: new password empty");
}

TEST_F(H188aSystemOps, AnExpiredSessionIsRecoveredOnceInsideTheOperation) {
  router().router().expire_sessions();
  const auto networks = ops::getAllWifiNetworks(session());
  EXPECT_FALSE(networks.empty());
  std::size_t signIns = 0;
  for (const auto& request : router().request_log()) {
    if (request.method == "POST" && request.tag == "login_entry") ++signIns;
  }
  EXPECT_EQ(signIns, 1U);
}

}  // namespace
