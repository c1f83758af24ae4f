/*
 * Drives a signed-in H188A adapter through operations that change its session state: sign-in after
 * a reboot, after an admin password change, and whether ping sends any request to the simulated
 * router.
 */
#include <gtest/gtest.h>

#include "tests/zte_h188a_support/simulated_h188a.hpp"

namespace {

using namespace quorvel::testing;
namespace sim = quorvel::sim;

// The adapter as the engine holds it: the family's table over its session, run in its queue.
class H188aAdapterOps : public SignedInH188a {};

TEST_F(H188aAdapterOps, RebootLeavesTheAdapterSignedOutUntilItsNextOperation) {
  EXPECT_TRUE(adapter().isAuthenticated());
  EXPECT_FALSE(adapter().getWifiInfo().ssid.empty());
  adapter().rebootRouter();
  EXPECT_FALSE(adapter().isAuthenticated());
  // After the reboot a plain read signs in again by itself, whereas after a password change the
  // next read throws instead.
  EXPECT_FALSE(adapter().getFirmwareInfo().deviceType.empty());
  EXPECT_TRUE(adapter().isAuthenticated());
}

TEST_F(H188aAdapterOps, AdminPasswordChangeLeavesTheAdapterSignedOut) {
  adapter().changeAdminPassword(sim::kH188aDefaultPassword, "Another-Pass-9");
  EXPECT_FALSE(adapter().isAuthenticated());
  EXPECT_THROW(adapter().getFirmwareInfo(), quorvel::router::NotAuthenticatedException);
}

TEST_F(H188aAdapterOps, PingRunsOnTheComputer) {
  // The log is cleared first so that any request the ping made would appear in the check below.
  router().clear_request_log();
  EXPECT_EQ(adapter().pingHost(" 127.0.0.1 ", {}), "ping 127.0.0.1 x4");
  EXPECT_TRUE(router().request_log().empty());
}

}  // namespace
