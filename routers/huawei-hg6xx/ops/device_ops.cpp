#include "routers/huawei-hg6xx/ops/device_ops.hpp"

#include "host/core/command_error.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/huawei-hg6xx/data/optixstar_pages.hpp"
#include "routers/huawei-hg6xx/session/optixstar_login.hpp"
#include "routers/huawei-hg6xx/session/router_requests.hpp"

namespace quorvel::router::hg6xx::ops {
namespace {

// What the OptiXstar V166a-20 reports when its page says nothing: the model is an FTTR unit.
constexpr const char* kOptixstarHardware = "FTTR Wi-Fi 6";
constexpr const char* kOptixstarSoftware = "V166a-20";
constexpr const char* kOptixstarFirmwareVersion = "V166a-20 FTTR";

// The family reads device identity only, so the console offers the sections that need nothing
// more: reboot, and what the console serves on its own.
RouterCapabilities family_capabilities() {
  RouterCapabilities capabilities;
  capabilities.reboot = true;
  capabilities.supportedSections = {Section::overview, Section::system, Section::settings};
  return capabilities;
}

// The OptiXstar's session cookie as its pages expect it, or the login page's pseudo-session.
std::string optixstar_cookie(Hg6xxSession& session) {
  const auto value = session.client()->getSessionCookieValue();
  return std::string("Cookie=") + value.value_or(kOptixstarPseudoCookieValue);
}

FirmwareInfo optixstar_firmware(Hg6xxSession& session) {
  const std::string scheme = session.current_scheme();
  const std::string address = session.gateway();
  FirmwareInfo firmware{std::string(default_model_label(Member::optixstar)), "", kOptixstarHardware,
                        kOptixstarSoftware, ""};
  try {
    const auto page = send_to_router(
        session.http(), "GET", router_url(scheme, address, "/html/ssmp/deviceinfo/deviceinfo.asp"),
        {{"Cookie", optixstar_cookie(session)}}, std::nullopt, kDeviceInfoTimeoutMs);
    if (page.status >= 200 && page.status <= 399 && !page.body.empty()) {
      const auto identity = read_optixstar_identity(page.body);
      firmware.serialNumber = identity.serialNumber.value_or("");
      firmware.softwareVersion = identity.softwareVersion.value_or(kOptixstarSoftware);
    }
  } catch (const BridgeError&) {
    // A token request wakes some firmware's web server after an idle spell; its answer is not
    // needed, and the read falls back to the model's known identity.
    (void)fetch_optixstar_token(session.http(), scheme, address);
  }
  return firmware;
}

}  // namespace

RouterInfo detectRouter(Hg6xxSession& session) {
  const auto info = session.device_info();
  RouterInfo router;
  router.gatewayIp = session.gateway();
  router.capabilities = family_capabilities();
  const std::string deviceName = info ? info->deviceName.value_or("") : "";
  router.model = session.pick_model_label(deviceName);
  const bool optixstar = session.member() == Member::optixstar;
  const std::string unknownFirmware = optixstar ? kOptixstarFirmwareVersion : "unknown";
  router.manufacturer = info ? info->manufacturer.value_or("Huawei") : "Huawei";
  router.firmwareVersion = info ? info->softwareVersion.value_or(unknownFirmware) : unknownFirmware;
  return router;
}

FirmwareInfo getFirmwareInfo(Hg6xxSession& session) {
  if (session.member() == Member::optixstar) return optixstar_firmware(session);
  const auto info = session.device_info();
  if (!info) {
    throw CapabilityNotSupportedException("getFirmwareInfo (deviceinfo endpoint not served)");
  }
  return FirmwareInfo{session.pick_model_label(info->deviceName.value_or("")),
                      info->serialNumber.value_or(""), info->hardwareVersion.value_or(""),
                      info->softwareVersion.value_or(""), info->productClass.value_or("")};
}

}  // namespace quorvel::router::hg6xx::ops
