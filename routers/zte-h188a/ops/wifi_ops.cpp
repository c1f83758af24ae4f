/*
 * Implements the Wi-Fi operations on top of the SSID configuration helpers. Each SSID change reads
 * the SSID list and picks a target entry by band, enabled state or instance id. It then reposts
 * that entry's whole form with only the changed field different. Token-mode changes fetch the
 * current passphrase in clear and re-encrypt it under a freshly primed page token. A new
 * passphrase goes in random mode with sealed seeds instead. Turning radios on or off posts a
 * separate form that states both radios at once.
 */
#include "routers/zte-h188a/ops/wifi_ops.hpp"

#include <algorithm>

#include "routers/contract/primary_network.hpp"
#include "routers/zte-h188a/crypto/field_cipher.hpp"
#include "routers/zte-h188a/ops/random_mode.hpp"
#include "routers/zte-h188a/ops/ssid_config.hpp"
#include "routers/zte-h188a/ops/text_rules.hpp"

namespace quorvel::router::h188a::ops {

namespace {

template <class Predicate>
const SsidEntry* first_where(const std::vector<SsidEntry>& entries, Predicate predicate) {
  const auto found = std::find_if(entries.begin(), entries.end(), predicate);
  // The pointer refers into `entries` and is valid only while that vector lives.
  return found == entries.end() ? nullptr : &*found;
}

// The network an SSID-wide change applies to: the first enabled 2.4 GHz one, else the first
// enabled one, else the first.
const SsidEntry& primary_entry(const std::vector<SsidEntry>& entries) {
  if (auto* entry =
          first_where(entries, [](auto& e) { return e.enabled && e.band == Band::ghz24; }))
    return *entry;
  if (auto* entry = first_where(entries, [](auto& e) { return e.enabled; })) return *entry;
  // `entries` must not be empty; the SSID-wide callers get theirs from require_entries.
  return entries.front();
}

// Rewrites one SSID keyed by the page token: its passphrase unchanged (the router needs it echoed,
// encrypted; an unknown one goes as the empty-secret marker).
void post_token_mode_form(H188aSession& session, std::string_view operation, const SsidEntry& entry,
                          const std::string& passphrase, SsidFormFields fields) {
  // The token is primed right before the post. It keys both the ciphers and the form.
  const std::string token = reprime_wlan_basic(session, operation);
  const auto mode = CipherMode::token(token);
  // An empty or unknown passphrase is sent as the encrypted empty-secret marker.
  fields.keyPassphrase =
      wlan_cipher(passphrase.empty() ? std::string_view(kEmptySecretMarker) : passphrase, mode);
  fields.serverSecret = wlan_cipher(kEmptySecretMarker, mode);
  // This sends Switch_KeyPassType "0", so the router keeps the echoed passphrase.
  fields.passphraseChanged = false;
  fields.session_token = token;
  (void)session.apply_post_raw(kSsidConfigTag, ssid_config_form(entry, fields));
}

std::vector<SsidEntry> require_entries(H188aSession& session, const std::string& refusal) {
  auto entries = fetch_ssid_config(session);
  if (entries.empty()) throw OperationFailedException(FailureKind::unreadable, refusal);
  return entries;
}

}  // namespace

std::vector<WifiNetwork> getAllWifiNetworks(H188aSession& session) {
  std::vector<WifiNetwork> networks;
  for (const auto& entry : fetch_ssid_config(session)) {
    WifiNetwork network;
    network.ssid = entry.essid;
    // A disabled network's passphrase is not asked for.
    if (entry.enabled) {
      // The password stays empty for a disabled network or when the router gives none.
      network.password = fetch_plaintext_password(session, entry.pskInstId).value_or("");
    }
    network.band = entry.band;
    network.enabled = entry.enabled;
    network.security = entry.security;
    network.apInstId = entry.apInstId;
    network.hidden = entry.hidden;
    networks.push_back(std::move(network));
  }
  return networks;
}

WifiNetwork getWifiInfo(H188aSession& session) {
  // With no primary network, a disabled, open 2.4 GHz record with empty text fields is returned.
  if (auto primary = choose_primary_network(getAllWifiNetworks(session))) return *primary;
  WifiNetwork none;
  none.band = Band::ghz24;
  none.enabled = false;
  none.security = Security::open;
  return none;
}

// The name's length is a rule for every router, checked in front of the family.
void changeWifiSsid(H188aSession& session, const std::string& ssid) {
  const auto entries =
      require_entries(session, "changeWifiSsid: no SSIDs parsed from config response");
  const SsidEntry& target = primary_entry(entries);
  // The passphrase is fetched even for a disabled target, because the form must echo it.
  const std::string passphrase = fetch_plaintext_password(session, target.pskInstId).value_or("");
  SsidFormFields fields;
  fields.enable = target.enabled;
  fields.essid = ssid;
  fields.hidden = target.hidden;
  post_token_mode_form(session, "changeWifiSsid", target, passphrase, fields);
}

// The passphrase's length is a rule for every router, checked in front of the family.
void changeWifiPassword(H188aSession& session, const std::string& password,
                        std::optional<Band> band) {
  const Band wanted = band.value_or(Band::ghz24);
  const auto entries = require_entries(session, "changeWifiPassword: no SSIDs parsed");
  // The fallbacks run in order. For example, if 5 GHz is wanted and the only 5 GHz SSID is
  // disabled, the second step picks it.
  const SsidEntry* target =
      first_where(entries, [&](auto& e) { return e.enabled && e.band == wanted; });
  if (!target) target = first_where(entries, [&](auto& e) { return e.band == wanted; });
  if (!target) target = first_where(entries, [](auto& e) { return e.enabled; });
  if (!target) target = &entries.front();

  // In random mode the token keys only the form; the ciphertexts depend on the sealed seeds.
  const std::string token = reprime_wlan_basic(session, "changeWifiPassword");
  const RandomModeSecrets secrets =
      seal_in_random_mode({password, std::string(kEmptySecretMarker)}, "changeWifiPassword");
  SsidFormFields fields;
  fields.enable = target->enabled;
  fields.essid = target->essid;
  fields.hidden = target->hidden;
  fields.keyPassphrase = secrets.ciphertexts[0];
  fields.serverSecret = secrets.ciphertexts[1];
  fields.passphraseChanged = true;
  fields.encode = secrets.encode;
  fields.session_token = token;
  (void)session.apply_post_raw(kSsidConfigTag, ssid_config_form(*target, fields));
}

void setSsidEnabled(H188aSession& session, const std::string& apInstId, bool enabled) {
  const auto entries = fetch_ssid_config(session);
  const SsidEntry* target = first_where(entries, [&](auto& e) { return e.apInstId == apInstId; });
  // A bare "AP5" (or an instance path of another form) names the access point by its last part.
  const std::string lastPart = apInstId.substr(apInstId.rfind('.') + 1);
  if (!target && !lastPart.empty()) {
    target = first_where(entries, [&](auto& e) { return e.apInstId.ends_with(lastPart); });
  }
  // A missing AP fails as notFound, naming apInstId as the field.
  if (!target)
    throw OperationFailedException(FailureKind::notFound,
                                   "setSsidEnabled: AP " + apInstId + " not found",
                                   {"apInstId", std::nullopt});
  const std::string passphrase =
      target->enabled ? fetch_plaintext_password(session, target->pskInstId).value_or("") : "";
  SsidFormFields fields;
  fields.enable = enabled;
  fields.essid = target->essid;
  fields.hidden = target->hidden;
  post_token_mode_form(session, "setSsidEnabled", *target, passphrase, fields);
}

void setSsidHidden(H188aSession& session, Band band, bool hidden) {
  const auto entries =
      require_entries(session, "setSsidHidden: no SSIDs parsed from config response");
  // The main access point of a band is found by its instance suffix first, then by band, then the
  // first entry is used.
  const std::string_view mainAp = band == Band::ghz5 ? "AP5" : "AP1";
  const SsidEntry* target =
      first_where(entries, [&](auto& e) { return e.apInstId.ends_with(mainAp); });
  if (!target) target = first_where(entries, [&](auto& e) { return e.band == band; });
  if (!target) target = &entries.front();
  const std::string passphrase = fetch_plaintext_password(session, target->pskInstId).value_or("");
  SsidFormFields fields;
  fields.enable = target->enabled;
  fields.essid = target->essid;
  fields.hidden = hidden;
  post_token_mode_form(session, "setSsidHidden", *target, passphrase, fields);
}

void setWifiBandEnabled(H188aSession& session, Band band, bool enabled) {
  const auto entries = fetch_ssid_config(session);
  const auto any_enabled_on = [&](Band radio) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](auto& e) { return e.enabled && e.band == radio; });
  };
  // The radio not named keeps its state as "any enabled SSID on it". For example, turning 5 GHz
  // off while a 2.4 GHz SSID is enabled posts 2.4 GHz on and 5 GHz off.
  const bool on24 = band == Band::ghz24 ? enabled : any_enabled_on(Band::ghz24);
  const bool on5 = band == Band::ghz5 ? enabled : any_enabled_on(Band::ghz5);
  (void)session.apply_post(kWlanBasicSection, "wlan_basiconoff_lua.lua",
                           {{"IF_ACTION", "Apply"},
                            {"RadioStatus", ""},
                            {"_InstID_0", "DEV.WIFI.RD1"},
                            {"Band_0", "2.4GHz"},
                            {"RadioStatus_0", on24 ? "1" : "0"},
                            {"_InstID_1", "DEV.WIFI.RD2"},
                            {"Band_1", "5GHz"},
                            {"RadioStatus_1", on5 ? "1" : "0"},
                            {"_InstID", ""},
                            {"Band", ""},
                            {"Btn_cancel_WlanBasicAdConf", ""},
                            {"Btn_apply_WlanBasicAdConf", ""}});
}

}  // namespace quorvel::router::h188a::ops
