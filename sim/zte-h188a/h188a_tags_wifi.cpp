// Wi-Fi networks, radios, channels, band steering and WPS.
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "sim/zte-h188a/h188a_tags.hpp"
#include "sim/zte-h188a/h188a_validate.hpp"

namespace quorvel::sim::h188a {

namespace {

// Booleans go out as the "1"/"0" text that parse_flag reads back from the forms.
std::string flag(bool on) {
  return on ? "1" : "0";
}

// An SSID counts as on only when it is enabled and its radio exists and is powered. An enabled
// SSID on a switched-off radio reads as off.
bool broadcasting(const H188aState& s, const WifiAccessPoint& ap) {
  const WifiRadio* radio = s.radio_of(ap);
  return ap.enabled && radio != nullptr && radio->radio_on;
}

bool one_of(const std::string& value, std::initializer_list<const char*> allowed) {
  return std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return value == a; });
}

// The firmware reads its keyword fields (encryption type, WPS method) without regard to case and
// keeps its own spelling. None when the value is none of the words.
std::optional<std::string> keyword(const std::string& value,
                                   std::initializer_list<const char*> words) {
  // Matching ignores case, but the firmware's own spelling is returned: "aesencryption" yields
  // "AESEncryption".
  for (const char* word : words) {
    if (lower(value) == lower(word)) return std::string(word);
  }
  return std::nullopt;
}

std::vector<XmlObject> read_ssid_config(const H188aState& s, const FormPairs&) {
  XmlObject radios{"OBJ_WLANSETTING_ID", {}};
  for (const auto& r : s.radios) {
    radios.instances.push_back(
        {{"_InstID", r.inst_id}, {"Band", r.band}, {"RadioStatus", flag(r.radio_on)}});
  }
  XmlObject aps{"OBJ_WLANAP_ID", {}};
  for (const auto& ap : s.access_points) {
    // Enable reports the broadcasting state, not the stored flag. Both auth modes are fixed, both
    // encryption fields carry one stored type, and KeyPassphrase is always sent empty.
    aps.instances.push_back({{"_InstID", ap.inst_id},
                             {"Enable", flag(broadcasting(s, ap))},
                             {"WLANViewName", ap.radio_id},
                             {"ESSID", ap.essid},
                             {"ESSIDHideEnable", flag(ap.hidden)},
                             {"BeaconType", ap.beacon_type},
                             {"WPAAuthMode", "PSKAuthentication"},
                             {"11iAuthMode", "PSKAuthentication"},
                             {"WPAEncryptType", ap.encrypt_type},
                             {"11iEncryptType", ap.encrypt_type},
                             {"_InstID_PSK", ap.inst_id + ".PSK1"},
                             {"KeyPassphrase", ""},
                             {"MaxUserNum", std::to_string(ap.max_users)}});
  }
  return {radios, aps};
}

// The passphrase is never listed; the page asks for it with the page token as the cipher key.
PostOutcome get_password(const H188aState& s, const PostContext& ctx) {
  // Only PSK passphrases can be fetched. The PSK id is the SSID's instance id with ".PSK1"
  // appended, the same form read_ssid_config lists.
  if (field(ctx.form, "PASSTYPE") != "PSK") return PostOutcome::invalid("PASSTYPE");
  const std::string psk_id = field(ctx.form, "_InstID_PASS");
  for (const auto& ap : s.access_points) {
    if (ap.inst_id + ".PSK1" != psk_id) continue;
    PostOutcome outcome;
    // The passphrase is sealed with a key derived from this page's token, so the answer can only
    // be opened with that token.
    const std::string sealed = field_encrypt(ap.passphrase, token_cipher_key(ctx.page_token));
    outcome.answer_objects = std::vector<XmlObject>{
        {"OBJ_WLANPSK_ID", {{{"_InstID", psk_id}, {"KeyPassphrase", sealed}}}}};
    return outcome;
  }
  return PostOutcome::not_found("_InstID_PASS");
}

// A sealed secret field: present, whole cipher blocks, and either the empty-secret marker or
// printable text once decrypted.
std::optional<std::string> open_secret(const FormPairs& form, const std::string& name,
                                       const FieldCipherKey& key) {
  const std::string sealed = field(form, name);
  // A missing or empty field is refused outright; an empty passphrase must come as the marker
  // text, never as a blank field.
  if (sealed.empty()) return std::nullopt;
  auto plain = field_decrypt(sealed, key);
  // Text that decrypts but is not the marker and not printable ASCII up to 64 characters is
  // refused, as is text that does not decrypt.
  if (!plain || (*plain != kEmptySecretMarker && !is_printable_ascii(*plain, 0, 64))) {
    return std::nullopt;
  }
  return plain;
}

PostOutcome apply_ssid_config(H188aState& s, const PostContext& ctx) {
  const FormPairs& f = ctx.form;
  // Every field is validated before any write, so a refused form leaves the SSID and its radio
  // unchanged.
  WifiAccessPoint* ap = s.find_access_point(field(f, "_InstID"));
  if (ap == nullptr) return PostOutcome::not_found("_InstID");
  if (field(f, "_InstID_PSK") != ap->inst_id + ".PSK1")
    return PostOutcome::not_found("_InstID_PSK");
  const auto enable = parse_flag(field(f, "Enable"));
  if (!enable) return PostOutcome::invalid("Enable");
  const auto hide = parse_flag(field(f, "ESSIDHideEnable"));
  if (!hide) return PostOutcome::invalid("ESSIDHideEnable");
  const std::string essid = field(f, "ESSID");
  if (essid.empty() || !is_plain_text(essid, 32)) return PostOutcome::invalid("ESSID");
  const std::string beacon = field(f, "BeaconType");
  if (!one_of(beacon, {"Basic", "WPA", "11i", "WPAand11i"}))
    return PostOutcome::invalid("BeaconType");
  for (const char* name : {"WPAAuthMode", "11iAuthMode"}) {
    if (!one_of(field(f, name), {"PSKAuthentication", "EAPAuthentication"})) {
      return PostOutcome::invalid(name);
    }
  }
  std::map<std::string, std::string> encrypt_types;
  // Both encryption fields must be valid keywords even though only one is stored; the map keeps
  // their canonical spellings under their field names.
  for (const char* name : {"WPAEncryptType", "11iEncryptType"}) {
    const auto word =
        keyword(field(f, name), {"AESEncryption", "TKIPEncryption", "TKIPandAESEncryption"});
    if (!word) return PostOutcome::invalid(name);
    encrypt_types[name] = *word;
  }
  // Switch_KeyPassType picks both the key and whether the passphrase is replaced: 1 means a new
  // passphrase sealed with the random key, 0 means the current one re-sent under the page-token
  // key.
  const auto new_key = parse_flag(field(f, "Switch_KeyPassType"));
  if (!new_key) return PostOutcome::invalid("Switch_KeyPassType");
  const std::string max_users_text = field(f, "MaxUserNum");
  const auto max_users = parse_int(max_users_text, 1, 32);
  // MaxUserNum is optional. When it is present it must fall between 1 and 32; when it is blank the
  // current limit is kept.
  if (!max_users_text.empty() && !max_users) return PostOutcome::invalid("MaxUserNum");

  FieldCipherKey key;
  if (*new_key) {
    auto random_key = unseal_random_key(ctx);
    if (!random_key) return PostOutcome::invalid("encode");
    key = *random_key;
  } else {
    key = token_cipher_key(ctx.page_token);
  }
  const auto passphrase = open_secret(f, "KeyPassphrase", key);
  if (!passphrase) return PostOutcome::invalid("KeyPassphrase");
  // The server secret must open under the same key, but its value is not stored.
  if (!open_secret(f, "MasterAuthServerSecret", key)) {
    return PostOutcome::invalid("MasterAuthServerSecret");
  }
  // Without the switch the page re-sends the current key; only a switched form replaces it.
  if (*new_key && !is_wpa_passphrase(*passphrase)) return PostOutcome::invalid("KeyPassphrase");

  // The page showed the SSID as broadcasting or not; only a changed switch is an order. Turning
  // an SSID on also powers its radio.
  if (*enable != broadcasting(s, *ap)) {
    // Example: an enabled SSID on a radio that is off reads as 0. Posting 0 leaves ap.enabled
    // true, while posting 1 sets it and also powers the radio. Turning an SSID off never powers
    // its radio down.
    ap->enabled = *enable;
    if (*enable) {
      if (WifiRadio* radio = s.find_radio(ap->radio_id)) radio->radio_on = true;
    }
  }
  ap->essid = essid;
  ap->hidden = *hide;
  ap->beacon_type = beacon;
  // Only a "WPA" beacon takes the WPA encryption field; Basic, 11i and WPAand11i all take the 11i
  // one.
  ap->encrypt_type = encrypt_types[beacon == "WPA" ? "WPAEncryptType" : "11iEncryptType"];
  if (max_users) ap->max_users = static_cast<int>(*max_users);
  if (*new_key) ap->passphrase = *passphrase;
  return PostOutcome::ok();
}

PostOutcome post_ssid_config(H188aState& s, const PostContext& ctx) {
  const std::string action = field(ctx.form, "IF_ACTION");
  // Actions other than GetPassword and Apply are refused without touching state.
  if (action == "GetPassword") return get_password(s, ctx);
  if (action == "Apply") return apply_ssid_config(s, ctx);
  return PostOutcome::unknown_action(action);
}

PostOutcome post_radio_switch(H188aState& s, const PostContext& ctx) {
  if (field(ctx.form, "IF_ACTION") != "Apply") {
    return PostOutcome::unknown_action(field(ctx.form, "IF_ACTION"));
  }
  // Both radios are looked up and parsed first, then applied, so a bad second entry leaves the
  // first radio untouched.
  std::vector<std::pair<WifiRadio*, bool>> changes;
  for (const char* index : {"0", "1"}) {
    const std::string id_name = std::string("_InstID_") + index;
    const std::string status_name = std::string("RadioStatus_") + index;
    WifiRadio* radio = s.find_radio(field(ctx.form, id_name));
    if (radio == nullptr) return PostOutcome::not_found(id_name);
    const auto on = parse_flag(field(ctx.form, status_name));
    if (!on) return PostOutcome::invalid(status_name);
    changes.emplace_back(radio, *on);
  }
  for (const auto& change : changes) {
    WifiRadio* radio = change.first;
    const bool on = change.second;
    const bool was_on = radio->radio_on;
    radio->radio_on = on;
    // Only a radio that goes from off to on gets the SSID check; switching off, or keeping a radio
    // on, changes no SSID.
    if (!on || was_on) continue;
    // A radio switched on with every SSID off would stay silent: its first SSID comes up.
    const bool any_enabled = std::any_of(
        s.access_points.begin(), s.access_points.end(),
        [&](const WifiAccessPoint& ap) { return ap.radio_id == radio->inst_id && ap.enabled; });
    if (any_enabled) continue;
    // The first SSID of that radio in s.access_points order with a non-empty name is enabled. A
    // radio whose SSIDs all have empty names stays without one.
    for (auto& ap : s.access_points) {
      if (ap.radio_id == radio->inst_id && !ap.essid.empty()) {
        ap.enabled = true;
        break;
      }
    }
  }
  return PostOutcome::ok();
}

bool is_five_ghz(const WifiRadio& radio) {
  // Any '5' anywhere in the band text marks the radio as 5 GHz; everything else is treated as 2.4
  // GHz.
  return radio.band.find('5') != std::string::npos;
}

int channel_in_use(const WifiRadio& radio) {
  // A stored channel of 0 means none is set, and the read reports 36 for 5 GHz or 11 otherwise
  // instead of 0.
  if (radio.channel != 0) return radio.channel;
  return is_five_ghz(radio) ? 36 : 11;
}

std::vector<XmlObject> read_radio_config(const H188aState& s, const FormPairs&) {
  XmlObject radios{"OBJ_WLANSETTING_ID", {}};
  for (const auto& r : s.radios) {
    radios.instances.push_back({{"_InstID", r.inst_id},
                                {"Band", r.band},
                                {"RadioStatus", flag(r.radio_on)},
                                {"BasicDataRates", r.basic_data_rates},
                                {"OpDataRates", r.op_data_rates},
                                {"11nMode", r.mode_11n},
                                {"GreenField", r.green_field},
                                {"AutoChannelEnabled", flag(r.auto_channel)},
                                {"Channel", std::to_string(channel_in_use(r))},
                                {"SideBand", r.side_band},
                                {"Standard", r.standard},
                                {"BandWidth", r.bandwidth},
                                {"CardMode", r.card_mode},
                                {"PowerEnhance", r.power_enhance},
                                {"BeaconInterval", r.beacon_interval},
                                {"TxPower", r.tx_power}});
  }
  return {radios};
}

bool valid_channel(const WifiRadio& radio, long channel) {
  // 2.4 GHz accepts 1 through 13, while 5 GHz accepts only the listed channel numbers: 14 is
  // refused on 2.4 GHz and 38 on 5 GHz.
  if (!is_five_ghz(radio)) return channel >= 1 && channel <= 13;
  static const std::set<long> five = {36,  40,  44,  48,  52,  56,  60,  64,  100, 104, 108, 112,
                                      116, 120, 124, 128, 132, 136, 140, 149, 153, 157, 161, 165};
  return five.count(channel) > 0;
}

PostOutcome post_radio_config(H188aState& s, const PostContext& ctx) {
  const FormPairs& f = ctx.form;
  if (field(f, "IF_ACTION") != "Apply") return PostOutcome::unknown_action(field(f, "IF_ACTION"));
  WifiRadio* radio = s.find_radio(field(f, "_InstID"));
  if (radio == nullptr) return PostOutcome::not_found("_InstID");
  const auto automatic = parse_flag(field(f, "AutoChannelEnabled"));
  if (!automatic) return PostOutcome::invalid("AutoChannelEnabled");
  std::optional<long> channel;
  // With automatic selection the Channel field is ignored and the stored channel is kept. A manual
  // channel must first parse between 1 and 200, then match the band.
  if (!*automatic) {
    channel = parse_int(field(f, "Channel"), 1, 200);
    if (!channel || !valid_channel(*radio, *channel)) return PostOutcome::invalid("Channel");
  }
  const std::string width = field(f, "BandWidth");
  // A blank width keeps the current one, and 80MHz is accepted only on a 5 GHz radio.
  const bool width_ok = width.empty() || width == "20MHz" || width == "40MHz" ||
                        (is_five_ghz(*radio) && width == "80MHz");
  if (!width_ok) return PostOutcome::invalid("BandWidth");
  const std::string power = field(f, "TxPower");
  if (!power.empty() && !one_of(power, {"100%", "80%", "60%", "40%", "20%"})) {
    return PostOutcome::invalid("TxPower");
  }
  const std::string beacon = field(f, "BeaconInterval");
  if (!beacon.empty() && !parse_int(beacon, 20, 1000))
    return PostOutcome::invalid("BeaconInterval");

  // All checks passed before this point. Blank optional fields leave their stored values in place.
  radio->auto_channel = *automatic;
  if (channel) radio->channel = static_cast<int>(*channel);
  if (!width.empty()) radio->bandwidth = width;
  if (!power.empty()) radio->tx_power = power;
  if (!beacon.empty()) radio->beacon_interval = beacon;
  // These pass-through fields are copied when present and non-empty, with no check on their
  // content.
  const auto copy = [&](const char* name, std::string& target) {
    const auto value = form_value(f, name);
    if (value && !value->empty()) target = *value;
  };
  copy("BasicDataRates", radio->basic_data_rates);
  copy("OpDataRates", radio->op_data_rates);
  copy("11nMode", radio->mode_11n);
  copy("GreenField", radio->green_field);
  copy("SideBand", radio->side_band);
  copy("Standard", radio->standard);
  copy("CardMode", radio->card_mode);
  copy("PowerEnhance", radio->power_enhance);
  return PostOutcome::ok();
}

std::vector<XmlObject> read_band_steering(const H188aState& s, const FormPairs&) {
  return {{"OBJ_BANDSTEERING_ID", {{{"_InstID", "IGD"}, {"BandSteering", flag(s.band_steering)}}}}};
}

PostOutcome post_band_steering(H188aState& s, const PostContext& ctx) {
  if (field(ctx.form, "IF_ACTION") != "Apply") {
    return PostOutcome::unknown_action(field(ctx.form, "IF_ACTION"));
  }
  if (field(ctx.form, "_InstID") != "IGD") return PostOutcome::not_found("_InstID");
  const auto on = parse_flag(field(ctx.form, "BandSteering"));
  if (!on) return PostOutcome::invalid("BandSteering");
  s.band_steering = *on;
  return PostOutcome::ok();
}

constexpr const char* kWpsInstance = "DEV.WIFI.AP1.WPS";
constexpr const char* kPushButton = "PBC (Push Button Connecting)";

std::vector<XmlObject> read_wps(const H188aState& s, const FormPairs&) {
  const WpsSettings& w = s.wps;
  return {{"OBJ_WPS_ID",
           {{{"_InstID", kWpsInstance},
             {"Enable", flag(w.enabled)},
             {"WPSMode", w.mode},
             {"SSIDInterface", w.ssid_interface},
             {"WpsPINShow", w.pin_show},
             {"WPSChoose", w.choose},
             {"PINMode", w.pin_mode},
             {"AutoPIN", w.auto_pin},
             {"InputPIN", w.input_pin}}}}};
}

// An eight-digit WPS PIN whose last digit is the standard checksum of the first seven.
std::string new_wps_pin() {
  // Seven random digits are weighted 3,1,3,1... from the left. For 1234567 the sum is 60, 60 mod
  // 10 is 0, and the check digit is (10 - 0) mod 10 = 0, giving 12345670.
  const std::string body = random_digits(7);
  int accumulator = 0;
  for (size_t i = 0; i < body.size(); ++i) {
    accumulator += (body[i] - '0') * (i % 2 == 0 ? 3 : 1);
  }
  return body + std::to_string((10 - accumulator % 10) % 10);
}

PostOutcome post_wps(H188aState& s, const PostContext& ctx) {
  const FormPairs& f = ctx.form;
  // The single fixed WPS instance must match before anything else is read.
  if (field(f, "_InstID") != kWpsInstance) return PostOutcome::not_found("_InstID");
  const auto enable = parse_flag(field(f, "Enable"));
  if (!enable) return PostOutcome::invalid("Enable");
  // The method is matched without regard to case but stored in the firmware's spelling.
  const auto choose_word = keyword(field(f, "WPSChoose"), {kPushButton, "PIN", "Disabled"});
  if (!choose_word) return PostOutcome::invalid("WPSChoose");
  const std::string choose = *choose_word;
  const std::string input_pin = field(f, "InputPIN");
  // A PIN may be blank, or 4 or 8 characters that parse_int accepts within 0 to 99999999.
  const bool pin_ok = input_pin.empty() || ((input_pin.size() == 4 || input_pin.size() == 8) &&
                                            parse_int(input_pin, 0, 99999999).has_value());
  if (!pin_ok) return PostOutcome::invalid("InputPIN");

  // The action is checked only after the shared fields pass, so an unknown action with a bad PIN
  // reports InputPIN.
  const std::string action = field(f, "IF_ACTION");
  WpsSettings& w = s.wps;
  if (action == "Apply") {
    w.enabled = *enable;
  } else if (action == "WPSStart") {
    if (!*enable) return PostOutcome::invalid("Enable");
    w.enabled = true;
    // A push-button start requires Enable=1, then forces WPS on and counts the session.
    ++w.push_button_sessions;
  } else if (action == "GenPin") {
    // GenPin stores one new PIN in both the shown and the automatic fields and leaves the enabled
    // flag as it was.
    w.pin_show = w.auto_pin = new_wps_pin();
  } else {
    return PostOutcome::unknown_action(action);
  }
  // Method and input PIN are overwritten on every accepted action, so a blank InputPIN clears it.
  // The three fields below keep their values when blank.
  w.choose = choose;
  w.input_pin = input_pin;
  const auto keep_or_set = [&](const char* name, std::string& target) {
    const std::string value = field(f, name);
    if (!value.empty()) target = value;
  };
  keep_or_set("WPSMode", w.mode);
  keep_or_set("SSIDInterface", w.ssid_interface);
  keep_or_set("PINMode", w.pin_mode);
  return PostOutcome::ok();
}

}  // namespace

// The radio on/off page has no reader; its state is read through the SSID and radio configuration
// pages.
std::vector<TagHandler> wifi_tag_handlers() {
  return {
      {"menuData", "wlan_sssidconf_encryoption_lua.lua", read_ssid_config, post_ssid_config},
      {"menuData", "wlan_basiconoff_lua.lua", nullptr, post_radio_switch},
      {"menuData", "wlan_basicadconf_lua.lua", read_radio_config, post_radio_config},
      {"menuData", "wlan_band_steering_lua.lua", read_band_steering, post_band_steering},
      {"menuData", "wlan_wps_lua.lua", read_wps, post_wps},
  };
}

}  // namespace quorvel::sim::h188a
