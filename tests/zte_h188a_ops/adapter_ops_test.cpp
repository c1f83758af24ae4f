#include <gtest/gtest.h>

#include "routers/zte-h188a/h188a_adapter.hpp"
#include "sim_fixture.hpp"

namespace {

using namespace h188a_test;
using quorvel::router::AdapterContext;
using quorvel::router::HostTools;
using quorvel::router::h188a::H188aAdapter;

// The adapter as the engine holds it: its operations reach the router through ops/.
class H188aAdapterOps : public SimulatedRouter {
 protected:
  void SetUp() override {
    SimulatedRouter::SetUp();
    adapterHttp_ = std::make_unique<quorvel::http::HttpState>();
    HostTools tools;
    tools.ping = [](const std::string& host, unsigned count) {
      return "ping " + host + " x" + std::to_string(count);
    };
    adapter_ =
        std::make_unique<H188aAdapter>(router().address(), AdapterContext{*adapterHttp_, tools});
    adapter_->authenticate(sim::kH188aDefaultUser, sim::kH188aDefaultPassword, nullptr);
  }
  void TearDown() override {
    adapter_.reset();
    adapterHttp_.reset();
    SimulatedRouter::TearDown();
  }
  H188aAdapter& adapter() { return *adapter_; }

 private:
  std::unique_ptr<quorvel::http::HttpState> adapterHttp_;
  std::unique_ptr<H188aAdapter> adapter_;
};

TEST_F(H188aAdapterOps, RebootLeavesTheAdapterSignedOutUntilItsNextOperation) {
  EXPECT_TRUE(adapter().isAuthenticated());
  EXPECT_FALSE(adapter().getWifiInfo().ssid.empty());
  adapter().rebootRouter();
  EXPECT_FALSE(adapter().isAuthenticated());
  EXPECT_FALSE(adapter().getFirmwareInfo().deviceType.empty());
  EXPECT_TRUE(adapter().isAuthenticated());
}

TEST_F(H188aAdapterOps, AdminPasswordChangeLeavesTheAdapterSignedOut) {
  adapter().changeAdminPassword(sim::kH188aDefaultPassword, "Another-Pass-9");
  EXPECT_FALSE(adapter().isAuthenticated());
  EXPECT_THROW(adapter().getFirmwareInfo(), quorvel::router::NotAuthenticatedException);
}

TEST_F(H188aAdapterOps, PingRunsOnTheComputer) {
  router().clear_request_log();
  EXPECT_EQ(adapter().pingHost(" 127.0.0.1 ", {}), "ping 127.0.0.1 x4");
  EXPECT_TRUE(router().request_log().empty());
}

}  // namespace
