#include "routers/zte-h188a/ops/radio_ops.hpp"

#include "routers/zte-h188a/ops/ssid_config.hpp"
#include "routers/zte-h188a/ops/text_rules.hpp"

namespace quorvel::router::h188a::ops {

namespace {

constexpr std::string_view kRadiosTag = "wlan_basicadconf_lua.lua";
constexpr std::string_view kSteeringSection = "wlanbandsteer";
constexpr std::string_view kSteeringTag = "wlan_band_steering_lua.lua";
constexpr std::string_view kWpsSection = "wps";
constexpr std::string_view kWpsTag = "wlan_wps_lua.lua";
constexpr std::string_view kPushButton = "PBC (Push Button Connecting)";

Params wpsInstance(H188aSession& session) {
  (void)session.primeMenuSection(kWpsSection);
  auto first = firstInstance(session.fetchAdminData(kWpsTag));
  return first ? *std::move(first) : Params{};
}

}  // namespace

WlanAdvanced readWlanAdvanced(std::string_view radiosAnswer, std::string_view steeringAnswer) {
  WlanAdvanced settings;
  for (const auto& radio : instancesOf(radiosAnswer, "OBJ_WLANSETTING_ID")) {
    const int channel =
        isOne(radio, "AutoChannelEnabled") ? 0 : intOr(valueOr(radio, "Channel", ""), 0);
    const std::string id = valueOr(radio, "_InstID", "");
    const std::string band = valueOr(radio, "Band", "");
    if (id.ends_with("RD1") || contains(band, "2.4")) {
      settings.channel24 = channel;
      settings.bandwidth24 = nonEmptyValue(radio, "BandWidth");
    } else if (id.ends_with("RD2") || contains(band, "5")) {
      settings.channel5 = channel;
      settings.bandwidth5 = nonEmptyValue(radio, "BandWidth");
    }
  }
  const auto steering = firstInstance(steeringAnswer);
  settings.bandSteering =
      steering.has_value() && firstNonEmpty(*steering, {"BandSteering", "Enable"}) == "1";
  return settings;
}

FormPairs wlanRadioForm(std::string_view radioInstId, const Params& radio, int channel,
                        const std::optional<std::string>& bandwidth) {
  const bool automatic = channel == 0;
  const auto copied = [&](std::string_view name) { return valueOr(radio, name, ""); };
  return {
      {"IF_ACTION", "Apply"},
      {"_InstID", std::string(radioInstId)},
      {"BasicDataRates", copied("BasicDataRates")},
      {"OpDataRates", copied("OpDataRates")},
      {"11nMode", copied("11nMode")},
      {"GreenField", copied("GreenField")},
      {"AutoChannelEnabled", automatic ? "1" : "0"},
      {"Band", ""},
      {"Channel", automatic ? "" : std::to_string(channel)},
      {"SideBand", copied("SideBand")},
      {"Standard", copied("Standard")},
      {"BandWidth", bandwidth && !bandwidth->empty() ? *bandwidth : copied("BandWidth")},
      {"CardMode", copied("CardMode")},
      {"PowerEnhance", copied("PowerEnhance")},
      {"BeaconInterval", copied("BeaconInterval")},
      {"TxPower", valueOr(radio, "TxPower", "100%")},
  };
}

WlanAdvanced getWlanAdvanced(H188aSession& session) {
  (void)session.primeMenuSection(kWlanBasicSection);
  const std::string radios = session.fetchAdminData(kRadiosTag);
  (void)session.primeMenuSection(kSteeringSection);
  return readWlanAdvanced(radios, session.fetchAdminData(kSteeringTag));
}

void setWlanAdvanced(H188aSession& session, const WlanAdvanced& settings) {
  (void)session.primeMenuSection(kWlanBasicSection);
  const auto radios = instancesOf(session.fetchAdminData(kRadiosTag), "OBJ_WLANSETTING_ID");
  const Params* first = nullptr;
  const Params* second = nullptr;
  for (const auto& radio : radios) {
    const std::string id = valueOr(radio, "_InstID", "");
    if (!first && id.ends_with("RD1")) first = &radio;
    if (!second && id.ends_with("RD2")) second = &radio;
  }
  if (!first || !second) {
    throw OperationFailedException("setWlanAdvanced: missing RD1/RD2 in WLAN basic config");
  }
  (void)session.applyPost(
      kWlanBasicSection, kRadiosTag,
      wlanRadioForm("DEV.WIFI.RD1", *first, settings.channel24, settings.bandwidth24));
  (void)session.applyPost(
      kWlanBasicSection, kRadiosTag,
      wlanRadioForm("DEV.WIFI.RD2", *second, settings.channel5, settings.bandwidth5));
  (void)session.applyPost(kSteeringSection, kSteeringTag,
                          {{"IF_ACTION", "Apply"},
                           {"_InstID", "IGD"},
                           {"BandSteering", settings.bandSteering ? "1" : "0"}});
}

WpsConfig readWpsConfig(const Params& current) {
  WpsConfig config;
  config.enabled = isOne(current, "Enable");
  config.pin = firstNonEmpty(current, {"WpsPINShow", "AutoPIN", "PIN"});
  config.lastSession = "idle";
  return config;
}

FormPairs wpsForm(const Params& current, std::string_view action, std::string enable,
                  std::string choose) {
  return {
      {"IF_ACTION", std::string(action)},
      {"_InstID", valueOr(current, "_InstID", "DEV.WIFI.AP1.WPS")},
      {"Enable", std::move(enable)},
      {"WPSMode", valueOr(current, "WPSMode", "1")},
      {"SSIDInterface", valueOr(current, "SSIDInterface", "SSID1/SSID5")},
      {"WpsPINShow", valueOr(current, "WpsPINShow", "")},
      {"WPSChoose", std::move(choose)},
      {"PINMode", valueOr(current, "PINMode", "InputPIN")},
      {"AutoPIN", valueOr(current, "AutoPIN", "")},
      {"InputPIN", valueOr(current, "InputPIN", "")},
      {"Btn_apply_WPS", ""},
  };
}

WpsConfig getWpsConfig(H188aSession& session) {
  return readWpsConfig(wpsInstance(session));
}

void setWpsEnabled(H188aSession& session, bool enabled) {
  const Params current = wpsInstance(session);
  std::string choose = "Disabled";
  if (enabled) {
    choose = valueOr(current, "WPSChoose", "");
    if (choose.empty() || choose == "Disabled") choose = kPushButton;
  }
  (void)session.applyPost(kWpsSection, kWpsTag,
                          wpsForm(current, "Apply", enabled ? "1" : "0", choose));
}

void startWpsPbc(H188aSession& session) {
  const Params current = wpsInstance(session);
  (void)session.applyPost(kWpsSection, kWpsTag,
                          wpsForm(current, "WPSStart", "1", std::string(kPushButton)));
}

void generateWpsPin(H188aSession& session) {
  const Params current = wpsInstance(session);
  (void)session.applyPost(kWpsSection, kWpsTag,
                          wpsForm(current, "GenPin", valueOr(current, "Enable", "1"),
                                  valueOr(current, "WPSChoose", std::string(kPushButton))));
}

}  // namespace quorvel::router::h188a::ops
