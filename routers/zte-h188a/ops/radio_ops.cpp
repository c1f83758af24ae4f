/*
 * Reads and writes radio channels, bandwidths, band steering and WPS through an H188aSession. Each
 * fetch follows the priming of the section its tag belongs to. Writes copy the router's current
 * instance into the form for every field the caller does not set, so setters fetch and then post.
 * wlan_radio_form does this for a radio, and wps_form for the first WPS instance.
 */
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

// With no instance in the answer, this returns an empty Params, and wps_form then uses its own
// defaults for every copied field.
Params wps_instance(H188aSession& session) {
  (void)session.prime_menu_section(kWpsSection);
  auto first = first_instance(session.fetch_admin_data(kWpsTag));
  return first ? *std::move(first) : Params{};
}

}  // namespace

WlanAdvanced read_wlan_advanced(std::string_view radiosAnswer, std::string_view steeringAnswer) {
  WlanAdvanced settings;
  for (const auto& radio : instances_of(radiosAnswer, "OBJ_WLANSETTING_ID")) {
    // Channel 0 stands for automatic selection. AutoChannelEnabled "1" wins over any Channel
    // value, and int_or is given 0 as its fallback for the channel text.
    const int channel =
        is_one(radio, "AutoChannelEnabled") ? 0 : int_or(value_or(radio, "Channel", ""), 0);
    const std::string id = value_or(radio, "_InstID", "");
    const std::string band = value_or(radio, "Band", "");
    // RD1, or a band text containing "2.4", sets the 2.4 GHz fields. RD2, or a band containing
    // "5", sets the 5 GHz fields only when that first test fails. A later radio of the same band
    // overwrites an earlier one.
    if (id.ends_with("RD1") || contains(band, "2.4")) {
      settings.channel24 = channel;
      settings.bandwidth24 = non_empty_value(radio, "BandWidth");
    } else if (id.ends_with("RD2") || contains(band, "5")) {
      settings.channel5 = channel;
      settings.bandwidth5 = non_empty_value(radio, "BandWidth");
    }
  }
  const auto steering = first_instance(steeringAnswer);
  // Steering reads as on only when the first steering instance has "1" in BandSteering, or in
  // Enable when BandSteering is empty. An answer with no instance reads as off.
  settings.bandSteering =
      steering.has_value() && first_non_empty(*steering, {"BandSteering", "Enable"}) == "1";
  return settings;
}

FormPairs wlan_radio_form(std::string_view radioInstId, const Params& radio, int channel,
                          const std::optional<std::string>& bandwidth) {
  // Channel 0 writes the radio as automatic with an empty Channel, and any other value turns
  // automatic off. Band is always sent empty. An empty or absent bandwidth keeps the radio's
  // current one, and TxPower falls back to "100%".
  const bool automatic = channel == 0;
  const auto copied = [&](std::string_view name) { return value_or(radio, name, ""); };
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
      {"TxPower", value_or(radio, "TxPower", "100%")},
  };
}

WlanAdvanced getWlanAdvanced(H188aSession& session) {
  (void)session.prime_menu_section(kWlanBasicSection);
  const std::string radios = session.fetch_admin_data(kRadiosTag);
  (void)session.prime_menu_section(kSteeringSection);
  return read_wlan_advanced(radios, session.fetch_admin_data(kSteeringTag));
}

void setWlanAdvanced(H188aSession& session, const WlanAdvanced& settings) {
  (void)session.prime_menu_section(kWlanBasicSection);
  const auto radios = instances_of(session.fetch_admin_data(kRadiosTag), "OBJ_WLANSETTING_ID");
  const Params* first = nullptr;
  const Params* second = nullptr;
  for (const auto& radio : radios) {
    const std::string id = value_or(radio, "_InstID", "");
    // Only the first RD1 and the first RD2 instance are used.
    if (!first && id.ends_with("RD1")) first = &radio;
    if (!second && id.ends_with("RD2")) second = &radio;
  }
  // The throw comes before any post, so nothing is written when either radio is missing. The posts
  // then go in the order RD1, RD2, steering.
  if (!first || !second) {
    throw OperationFailedException(FailureKind::unreadable,
                                   "setWlanAdvanced: missing RD1/RD2 in WLAN basic config");
  }
  (void)session.apply_post(
      kWlanBasicSection, kRadiosTag,
      wlan_radio_form("DEV.WIFI.RD1", *first, settings.channel24, settings.bandwidth24));
  (void)session.apply_post(
      kWlanBasicSection, kRadiosTag,
      wlan_radio_form("DEV.WIFI.RD2", *second, settings.channel5, settings.bandwidth5));
  (void)session.apply_post(kSteeringSection, kSteeringTag,
                           {{"IF_ACTION", "Apply"},
                            {"_InstID", "IGD"},
                            {"BandSteering", settings.bandSteering ? "1" : "0"}});
}

WpsConfig read_wps_config(const Params& current) {
  WpsConfig config;
  // Enable "1" reads as enabled, and the PIN is the first non-empty of the three PIN fields.
  // lastSession is set to "idle" without being read from the router.
  config.enabled = is_one(current, "Enable");
  config.pin = first_non_empty(current, {"WpsPINShow", "AutoPIN", "PIN"});
  config.lastSession = "idle";
  return config;
}

FormPairs wps_form(const Params& current, std::string_view action, std::string enable,
                   std::string choose) {
  // Every field except the action, Enable and WPSChoose is copied from current, with a default
  // when it is absent. For example, an empty current posts _InstID "DEV.WIFI.AP1.WPS".
  return {
      {"IF_ACTION", std::string(action)},
      {"_InstID", value_or(current, "_InstID", "DEV.WIFI.AP1.WPS")},
      {"Enable", std::move(enable)},
      {"WPSMode", value_or(current, "WPSMode", "1")},
      {"SSIDInterface", value_or(current, "SSIDInterface", "SSID1/SSID5")},
      {"WpsPINShow", value_or(current, "WpsPINShow", "")},
      {"WPSChoose", std::move(choose)},
      {"PINMode", value_or(current, "PINMode", "InputPIN")},
      {"AutoPIN", value_or(current, "AutoPIN", "")},
      {"InputPIN", value_or(current, "InputPIN", "")},
      {"Btn_apply_WPS", ""},
  };
}

WpsConfig getWpsConfig(H188aSession& session) {
  return read_wps_config(wps_instance(session));
}

void setWpsEnabled(H188aSession& session, bool enabled) {
  const Params current = wps_instance(session);
  // Disabling always sends "Disabled". Enabling keeps the router's current method unless that
  // method is empty or a disabled word.
  std::string choose = "Disabled";
  if (enabled) {
    choose = value_or(current, "WPSChoose", "");
    // Firmware builds write the word in either case; "DISABLED" sent back would switch WPS on
    // with no method.
    if (choose.empty() || equals_ignoring_case(choose, "Disabled")) choose = kPushButton;
  }
  (void)session.apply_post(kWpsSection, kWpsTag,
                           wps_form(current, "Apply", enabled ? "1" : "0", choose));
}

// Forces Enable "1" and the push-button method for this post, whatever the router currently holds.
void startWpsPbc(H188aSession& session) {
  const Params current = wps_instance(session);
  (void)session.apply_post(kWpsSection, kWpsTag,
                           wps_form(current, "WPSStart", "1", std::string(kPushButton)));
}

// Asks for a new PIN while keeping the current Enable and method. When the router reports neither,
// the form sends enabled and push button.
void generateWpsPin(H188aSession& session) {
  const Params current = wps_instance(session);
  (void)session.apply_post(kWpsSection, kWpsTag,
                           wps_form(current, "GenPin", value_or(current, "Enable", "1"),
                                    value_or(current, "WPSChoose", std::string(kPushButton))));
}

}  // namespace quorvel::router::h188a::ops
