/*
 * Checks the H188A system operations against the simulated router. It covers DSL figures converted
 * from the router's units, firmware identity, idle timeout, SNTP servers, reboot and admin
 * password change. It also covers recovery from an expired session. Session checks look at the
 * session object as well as the simulator's state and request log. That shows when the console
 * signs out, keeps its credentials, or signs in again by itself.
 */
#include "routers/zte-h188a/ops/system_ops.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "routers/zte-h188a/ops/wifi_ops.hpp"
#include "tests/zte_h188a_support/simulated_h188a.hpp"

namespace {

using namespace quorvel::testing;
namespace sim = quorvel::sim;
namespace simh = quorvel::sim::h188a;
namespace ops = quorvel::router::h188a::ops;
using quorvel::router::InvalidCredentialsException;
using quorvel::router::SntpConfig;

class H188aSystemOps : public SignedInH188a {};

// Returns the value of the first DSL parameter with that name, or an empty string when none
// matches.
std::string dsl_parameter(const simh::H188aState& state, const std::string& name) {
  for (const auto& [key, value] : state.dsl) {
    if (key == name) return value;
  }
  return {};
}

TEST_F(H188aSystemOps, LineFiguresAreConvertedFromTheRoutersUnits) {
  start_with(demo_with([](simh::H188aState& state) {
    for (auto& [key, value] : state.dsl) {
      // Rates are divided by 1000 and rounded, so 51234 gives 51 Mbps; the noise margin counts
      // tenths, so 87 gives 8.7.
      if (key == "Downstream_current_rate") value = "51234";
      if (key == "Downstream_noise_margin") value = "87";
    }
  }));
  const auto state = router().state();
  const auto dsl = adapter().getDslInfo();
  EXPECT_EQ(dsl.downstreamMbps, 51);
  EXPECT_DOUBLE_EQ(dsl.snrMargin.value_or(-1), 8.7);
  EXPECT_EQ(dsl.lineStatus, std::optional<std::string>(dsl_parameter(state, "Status")));
  const auto up = std::stoll(dsl_parameter(state, "Upstream_current_rate"));
  // floor(x / 1000 + 0.5) rounds half up: an upstream of 1500 would give 2.
  EXPECT_EQ(dsl.upstreamMbps, static_cast<std::int64_t>(std::floor(up / 1000.0 + 0.5)));
}

TEST_F(H188aSystemOps, NoLineGivesTheEmptyRecord) {
  // With no DSL parameters at all, the figures come back absent rather than zero.
  start_with(demo_with([](simh::H188aState& state) { state.dsl.clear(); }));
  const auto dsl = adapter().getDslInfo();
  EXPECT_FALSE(dsl.downstreamMbps.has_value());
  EXPECT_FALSE(dsl.snrMargin.has_value());
}

TEST_F(H188aSystemOps, FirmwareIdentity) {
  const auto firmware = router().state().firmware;
  const auto info = adapter().getFirmwareInfo();
  EXPECT_EQ(info.deviceType, firmware.model_name);
  EXPECT_EQ(info.serialNumber, firmware.serial_number);
  EXPECT_EQ(info.hardwareVersion, firmware.hardware_version);
  EXPECT_EQ(info.softwareVersion, firmware.software_version);
  EXPECT_EQ(info.bootVersion, firmware.boot_version);
}

TEST_F(H188aSystemOps, IdleTimeoutRoundTripAndRefusal) {
  EXPECT_EQ(adapter().getIdleTimeout(), router().state().idle_timeout_minutes);
  adapter().setIdleTimeout(17);
  EXPECT_EQ(router().state().idle_timeout_minutes, 17);
  EXPECT_EQ(adapter().getIdleTimeout(), 17);
  router().clear_request_log();
  // 0 is refused with this exact text before any request is sent; the 17 above shows larger values
  // pass.
  expect_refusal([&] { adapter().setIdleTimeout(0); }, "setIdleTimeout: minutes must be \u2265 1");
  EXPECT_TRUE(router().request_log().empty());
}

TEST_F(H188aSystemOps, ClockRoundTripWithFiveServerSlots) {
  SntpConfig wanted;
  wanted.zoneIndex = 31;
  wanted.ntpServers = {"pool.ntp.org", "time.google.com"};
  wanted.pollIntervalSec = 3600;
  wanted.dscp = "0";
  adapter().setSntpConfig(wanted);
  const auto read = adapter().getSntpConfig();
  EXPECT_EQ(read.zoneIndex, 31);
  // The router keeps five server slots, so two servers read back padded with three empty strings.
  EXPECT_EQ(read.ntpServers,
            (std::vector<std::string>{"pool.ntp.org", "time.google.com", "", "", ""}));
  EXPECT_EQ(read.pollIntervalSec, 3600);
  // More than five servers are cut to five.
  wanted.ntpServers = {"a", "b", "c", "d", "e", "f"};
  adapter().setSntpConfig(wanted);
  EXPECT_EQ(adapter().getSntpConfig().ntpServers,
            (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_F(H188aSystemOps, RebootSignsOutAndTheNextOperationSignsInAgain) {
  const int before = router().state().reboot_count;
  adapter().rebootRouter();
  EXPECT_EQ(router().state().reboot_count, before + 1);
  // Reboot drops the session and its token, but the stored credentials let the next read sign in
  // again.
  EXPECT_FALSE(session().isAuthenticated());
  EXPECT_FALSE(session().session_token().has_value());
  // The credentials were kept: the next read signs in by itself.
  EXPECT_EQ(adapter().getFirmwareInfo().deviceType, router().state().firmware.model_name);
  EXPECT_TRUE(session().isAuthenticated());
}

TEST_F(H188aSystemOps, AdminPasswordChangeSignsOutForGood) {
  adapter().changeAdminPassword(sim::kH188aDefaultPassword, "Sturdier-Pass-2");
  EXPECT_EQ(router().state().admin_password, "Sturdier-Pass-2");
  EXPECT_FALSE(session().isAuthenticated());
  EXPECT_FALSE(session().signed_in_user().has_value());
  const auto form = last_post_to("devauth_accountmgr_lua.lua");
  EXPECT_EQ(field(form, "Username"), sim::kH188aDefaultUser);
  // encode decrypts with the router's private key into the seeds used for the password change.
  const auto seeds = router().rsa_decrypt(field(form, "encode"));
  ASSERT_TRUE(seeds.has_value());
  EXPECT_EQ(seeds->size(), 33U);  // two 16-digit seeds joined by "+"
  // Without credentials nothing signs in again.
  EXPECT_THROW(adapter().getFirmwareInfo(), quorvel::router::NotAuthenticatedException);
  // The new password opens a new session.
  session().authenticate(sim::kH188aDefaultUser, "Sturdier-Pass-2", nullptr);
  EXPECT_TRUE(session().isAuthenticated());
}

TEST_F(H188aSystemOps, WrongOldAdminPasswordKeepsTheSession) {
  try {
    // A wrong old password raises InvalidCredentialsException, leaves the router's password as it
    // was and keeps the session.
    adapter().changeAdminPassword("not-the-password", "Sturdier-Pass-2");
    ADD_FAILURE() << "the router accepted a wrong old password";
  } catch (const InvalidCredentialsException& error) {
    EXPECT_EQ(std::string(error.what()), "Old admin password rejected");
  }
  EXPECT_EQ(router().state().admin_password, sim::kH188aDefaultPassword);
  EXPECT_TRUE(session().isAuthenticated());
  EXPECT_NO_THROW(adapter().getFirmwareInfo());
  // An empty new password is refused with this message.
  expect_refusal([&] { adapter().changeAdminPassword("x", ""); },
                 "changeAdminPassword: new password empty");
}

TEST_F(H188aSystemOps, AnExpiredSessionIsRecoveredOnceInsideTheOperation) {
  // After expiry, the read must still succeed, and the request log must show exactly one sign-in
  // post.
  router().router().expire_sessions();
  const auto networks = adapter().getAllWifiNetworks();
  EXPECT_FALSE(networks.empty());
  std::size_t signIns = 0;
  for (const auto& request : router().request_log()) {
    if (request.method == "POST" && request.tag == "login_entry") ++signIns;
  }
  EXPECT_EQ(signIns, 1U);
}

}  // namespace
