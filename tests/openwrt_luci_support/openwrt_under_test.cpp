/*
 * Puts OpenWrt into the contract suite: start builds and starts a fresh LuCI simulator, open gives
 * its address and the caller's HTTP state to the OpenWrt family adapter, and stop, which the
 * destructor also calls, stops the simulator and drops it. open reads simulator_, so it needs
 * start first.
 */
#include "tests/openwrt_luci_support/openwrt_under_test.hpp"

#include "routers/openwrt-luci/openwrt_family.hpp"

namespace quorvel::testing {

OpenWrtUnderTest::~OpenWrtUnderTest() {
  stop();
}

void OpenWrtUnderTest::start() {
  simulator_ = std::make_unique<sim::LuciSimulator>();
  simulator_->start();
}

void OpenWrtUnderTest::stop() {
  // The null check lets stop run twice, once from the suite and again from the destructor.
  if (simulator_) simulator_->stop();
  simulator_.reset();
}

std::unique_ptr<router::RouterAdapter> OpenWrtUnderTest::open(http::HttpState& http) {
  return router::make_family_adapter<router::openwrt::OpenWrtFamily>(
      simulator_->address(), router::AdapterContext{http, {}});
}

std::unique_ptr<router::RouterAdapter> OpenWrtUnderTest::open_unreachable(http::HttpState& http) {
  // A loopback address no test listens on: the connection is refused at once.
  return router::make_family_adapter<router::openwrt::OpenWrtFamily>(
      "127.0.0.254", router::AdapterContext{http, {}});
}

std::string OpenWrtUnderTest::unreachable_error() const {
  return "RouterUnreachableException";
}

std::string OpenWrtUnderTest::username() const {
  return sim::kLuciDefaultUser;
}

std::string OpenWrtUnderTest::password() const {
  return sim::kLuciDefaultPassword;
}

// The list comes from the family itself, so it follows what OpenWrtFamily implements.
std::vector<router::OperationId> OpenWrtUnderTest::implemented() const {
  return implemented_by<router::openwrt::OpenWrtFamily>();
}

}  // namespace quorvel::testing
