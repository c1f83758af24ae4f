// Identification and firmware of each member from the simulated router's device information.
#include "routers/contract/adapter_errors.hpp"
#include "tests/huawei_hg6xx/hg6xx_fixture.hpp"

namespace quorvel::testing {
namespace {

using router::Section;
using router::hg6xx::Member;

// This empty subclass gives these tests their own suite name over the shared fixture.
class Hg6xxDevice : public Hg6xxFixture {};

// Holds the label and firmware the adapter should report for each member's default simulated
// router.
struct IdentityCase {
  Member member;
  std::string model;
  std::string firmware;
};

// detectRouter works while signed out and sends a single deviceinfo GET. Every member reports
// reboot as its only action capability, the sections overview, system and settings, and no ISP.
TEST_F(Hg6xxDevice, EachMemberIdentifiesItsRouterBeforeSignIn) {
  const std::vector<IdentityCase> cases{
      {Member::hg6xx, "Huawei HG633", "V100R001C55B017"},
      {Member::dg8045, "Huawei DG8045", "V100R001C102B015"},
      {Member::echolife, "Huawei EchoLife HG8245H", "V3R017C10S115"},
      {Member::dn8245v, "Huawei DN8245V", "V5R020C10S105"},
      {Member::optixstar, "Huawei OptiXstar V166a-20", "V5R022C00S150"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    // start replaces both the simulator and the adapter, so each row begins with an empty request
    // log.
    start(c.member);
    const auto info = adapter_->detectRouter();
    EXPECT_EQ(info.gatewayIp, address());
    EXPECT_EQ(info.manufacturer, "Huawei");
    EXPECT_EQ(info.model, c.model);
    EXPECT_EQ(info.firmwareVersion, c.firmware);
    EXPECT_FALSE(info.isp.has_value());
    EXPECT_TRUE(info.capabilities.reboot);
    EXPECT_FALSE(info.capabilities.readWifi || info.capabilities.listDevices ||
                 info.capabilities.changeWifiPassword || info.capabilities.changeWifiSsid ||
                 info.capabilities.readDsl);
    EXPECT_EQ(info.capabilities.supportedSections,
              (std::vector<Section>{Section::overview, Section::system, Section::settings}));
    EXPECT_EQ(lines(), std::vector<std::string>{"http GET /api/system/deviceinfo"});
  }
}

// With deviceinfo hidden, the EchoLife falls back to its family label and the firmware "unknown".
// After sign-in, getFirmwareInfo is then refused by name, with the reason in parentheses.
TEST_F(Hg6xxDevice, RouterWithoutDeviceInformationFallsBackAndHasNoFirmwareRead) {
  sim::Hg6xxOptions options;
  options.quirks.hide_device_info = true;
  start(Member::echolife, options);
  const auto info = adapter_->detectRouter();
  EXPECT_EQ(info.model, "Huawei EchoLife (HG8245 / HG8546)");
  EXPECT_EQ(info.firmwareVersion, "unknown");
  EXPECT_EQ(info.manufacturer, "Huawei");
  sign_in();
  expect_error<router::CapabilityNotSupportedException>(
      [&] { (void)adapter_->getFirmwareInfo(); },
      "Capability not supported on this router: getFirmwareInfo (deviceinfo endpoint not "
      "served)");

  // The OptiXstar still names a model and a firmware even without the deviceinfo endpoint.
  start(Member::optixstar, options);
  EXPECT_EQ(adapter_->detectRouter().firmwareVersion, "V166a-20 FTTR");
  EXPECT_EQ(adapter_->detectRouter().model, "Huawei OptiXstar V166a-20");
}

// The order of the expected FirmwareInfo fields is: label, serial, hardware version, software
// version and product class.
TEST_F(Hg6xxDevice, FirmwareComesFromTheInformationReadAtSignInEvenAfterLogout) {
  sim::Hg6xxOptions options;
  options.device = sim::hg6xx::DeviceInfo{"HG658d", "V100R001C01B021", "", "SN-1", "HW-2", "HG658"};
  start(Member::hg6xx, options);
  sign_in();
  // The router's identity does not change while it runs; the information read at sign-in serves.
  sim_->mutate_state([](sim::hg6xx::RouterState& state) { state.device.deviceName = "B593"; });
  // Clearing the log here lets the last check show that neither getFirmwareInfo nor detectRouter
  // after logout asks the router again; both return HG658 despite the rename.
  sim_->clear_request_log();
  EXPECT_EQ(adapter_->getFirmwareInfo(),
            (router::FirmwareInfo{"Huawei HG658", "SN-1", "HW-2", "V100R001C01B021", "HG658"}));
  adapter_->logout();
  EXPECT_EQ(adapter_->detectRouter().model, "Huawei HG658");
  // An empty manufacturer is the router's own word, kept as it is.
  EXPECT_EQ(adapter_->detectRouter().manufacturer, "");
  EXPECT_EQ(lines(), std::vector<std::string>{"http GET /api/system/logout"});
}

// Operations outside the family throw CapabilityNotSupportedException naming the method, without
// the parenthesised reason that getFirmwareInfo adds.
TEST_F(Hg6xxDevice, OperationsBeyondTheFamilyAreUnsupportedByName) {
  start(Member::dg8045);
  sign_in();
  expect_error<router::CapabilityNotSupportedException>(
      [&] { (void)adapter_->getWifiInfo(); },
      "Capability not supported on this router: getWifiInfo");
  expect_error<router::CapabilityNotSupportedException>(
      [&] { adapter_->changeAdminPassword("a", "b"); },
      "Capability not supported on this router: changeAdminPassword");
  expect_error<router::CapabilityNotSupportedException>(
      [&] { (void)adapter_->getConnectedDevices(); },
      "Capability not supported on this router: getConnectedDevices");
}

}  // namespace
}  // namespace quorvel::testing
