/*
 * Reads and writes the router's per-SSID Wi-Fi configuration. parse_ssid_config first maps each
 * radio instance to a band, then turns each access point into an SsidEntry that takes the band of
 * the radio its WLANViewName names. fetch_ssid_config primes the Wi-Fi page before reading it.
 * fetch_plaintext_password asks for one passphrase and deciphers it with the token it sent.
 * ssid_config_form builds the Apply form from an entry and already-encrypted fields, and
 * reprime_wlan_basic supplies the fresh token that keys that form.
 */
#include "routers/zte-h188a/ops/ssid_config.hpp"

#include <map>

#include "routers/common/entities.hpp"
#include "routers/zte-h188a/crypto/field_cipher.hpp"
#include "routers/zte-h188a/data/xml_answer.hpp"
#include "routers/zte-h188a/ops/text_rules.hpp"
#include "routers/zte-h188a/session/error_text.hpp"
#include "routers/zte-h188a/session/form_pairs.hpp"
#include "routers/zte-h188a/session/login_page.hpp"
#include "routers/zte-h188a/session/router_link.hpp"

namespace quorvel::router::h188a::ops {

std::vector<SsidEntry> parse_ssid_config(std::string_view answer) {
  const XmlAnswer xml(answer);
  // Radio instance id to band. A Band containing "5" in any case (e.g. "5GHz") means 5 GHz;
  // anything else, empty included, means 2.4 GHz. A repeated id keeps the last radio's band.
  std::map<std::string, Band, std::less<>> radioBands;
  for (const auto& radio : xml.instances_of("OBJ_WLANSETTING_ID")) {
    const std::string id = value_or(radio.params, "_InstID", "");
    if (id.empty()) continue;
    radioBands[id] =
        contains(upper_ascii(value_or(radio.params, "Band", "")), "5") ? Band::ghz5 : Band::ghz24;
  }
  std::vector<SsidEntry> entries;
  for (const auto& ap : xml.instances_of("OBJ_WLANAP_ID")) {
    const auto& p = ap.params;
    SsidEntry entry;
    entry.apInstId = value_or(p, "_InstID", "");
    entry.essid = decode_entities(value_or(p, "ESSID", ""));
    if (entry.apInstId.empty() || entry.essid.empty()) continue;
    // The PSK instance is derived, not read: "DEV.WIFI.AP1" gives "DEV.WIFI.AP1.PSK1".
    entry.pskInstId = entry.apInstId + ".PSK1";
    const auto radio = radioBands.find(value_or(p, "WLANViewName", ""));
    // An access point whose WLANViewName is missing or names no known radio counts as 2.4 GHz.
    entry.band = radio == radioBands.end() ? Band::ghz24 : radio->second;
    entry.enabled = is_one(p, "Enable");
    entry.hidden = is_one(p, "ESSIDHideEnable");
    entry.beaconType = value_or(p, "BeaconType", "");
    // Upper-cased as the format describes: the firmware compares the word without regard to
    // case, and the upper-case form is the one every firmware build reads back the same.
    entry.encryptType = upper_ascii(value_or(p, "11iEncryptType", ""));
    // `security` is not read from the answer, so it keeps the Security::wpa2 default.
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<SsidEntry> fetch_ssid_config(H188aSession& session) {
  (void)session.prime_menu_section(kWlanBasicSection);
  // Only the priming is needed here; its token is discarded.
  return parse_ssid_config(session.fetch_admin_data(kSsidConfigTag));
}

std::optional<std::string> fetch_plaintext_password(H188aSession& session,
                                                    const std::string& pskInstId) {
  const auto token = session.session_token();
  // Without a token there is nothing to key the request or the decipher, so this counts as an
  // expired session.
  if (!token) throw SessionExpiredError();
  const std::string body = encode_form_pairs({{"IF_ACTION", "GetPassword"},
                                              {"_InstID_PASS", pskInstId},
                                              {"PASSTYPE", "PSK"},
                                              {"_sessionTOKEN", *token}});
  http::HttpResponse answer;
  // Adapter exceptions pass through unchanged. Any other exception becomes
  // OperationFailedException naming the PSK instance.
  try {
    answer = session.post_admin_form(kSsidConfigTag, body, kAdminTimeoutMs);
  } catch (const AdapterException&) {
    throw;
  } catch (const std::exception& error) {
    throw OperationFailedException("GetPassword(" + pskInstId + "): " + bridge_msg(error));
  }
  // The answer's token is not taken: the passphrase was encrypted under the one sent.
  if (is_session_expired_page(answer.body)) throw SessionExpiredError();
  // This runs after the expiry check, so an expired page surfaces as SessionExpiredError rather
  // than as a read failure.
  H188aSession::check_read_answer("GetPassword(" + pskInstId + ")", answer.body);
  const std::string sealed = value_or(parse_params(answer.body), "KeyPassphrase", "");
  // A missing or empty KeyPassphrase gives no password, not an error.
  if (sealed.empty()) return std::nullopt;
  return wlan_decipher(sealed, *token);
}

FormPairs ssid_config_form(const SsidEntry& entry, const SsidFormFields& fields) {
  // An empty encryptType falls back to "AESEncryption" and an empty beaconType to "11i". The same
  // type is sent for both the WPA and 11i fields.
  const std::string encryptType = entry.encryptType.empty() ? "AESEncryption" : entry.encryptType;
  FormPairs pairs{
      {"IF_ACTION", "Apply"},
      {"Enable", fields.enable ? "1" : "0"},
      {"_InstID", entry.apInstId},
      {"_PSKCONIG", "Y"},
      {"BeaconType", entry.beaconType.empty() ? "11i" : entry.beaconType},
      {"WPAAuthMode", "PSKAuthentication"},
      {"11iAuthMode", "PSKAuthentication"},
      {"WPAEncryptType", encryptType},
      {"11iEncryptType", encryptType},
      {"_EAPCONIG", "N"},
      {"MasterAuthServerIp", "0.0.0.0"},
      {"_InstID_PSK", entry.pskInstId},
      {"ESSID", fields.essid},
      {"ESSIDHideEnable", fields.hidden ? "1" : "0"},
      {"KeyPassphrase", fields.keyPassphrase},
      {"FakePasKeyPassphrase", ""},
      {"Switch_KeyPassType", fields.passphraseChanged ? "1" : "0"},
      {"MasterAuthServerPort", "1812"},
      {"MasterAuthServerSecret", fields.serverSecret},
      {"FakePasMasterAuthServerSecret", ""},
      {"Switch_ServerSecret", "0"},
      {"MaxUserNum", "32"},
      {"Btn_cancel_WLANSSIDConf", ""},
      {"Btn_apply_WLANSSIDConf", ""},
  };
  // Only random-mode forms carry `encode`. It goes just before the session token, which is always
  // the last pair.
  if (fields.encode) pairs.emplace_back("encode", *fields.encode);
  pairs.emplace_back("_sessionTOKEN", fields.session_token);
  return pairs;
}

std::string reprime_wlan_basic(H188aSession& session, std::string_view operation) {
  std::string token = session.prime_menu_section(kWlanBasicSection);
  // An empty token would leave the form unkeyed, so the post is never attempted.
  if (token.empty()) throw OperationFailedException(std::string(operation) + ": re-prime failed");
  return token;
}

}  // namespace quorvel::router::h188a::ops
