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

std::vector<SsidEntry> parseSsidConfig(std::string_view answer) {
  const XmlAnswer xml(answer);
  std::map<std::string, Band, std::less<>> radioBands;
  for (const auto& radio : xml.instancesOf("OBJ_WLANSETTING_ID")) {
    const std::string id = valueOr(radio.params, "_InstID", "");
    if (id.empty()) continue;
    radioBands[id] =
        contains(upperAscii(valueOr(radio.params, "Band", "")), "5") ? Band::ghz5 : Band::ghz24;
  }
  std::vector<SsidEntry> entries;
  for (const auto& ap : xml.instancesOf("OBJ_WLANAP_ID")) {
    const auto& p = ap.params;
    SsidEntry entry;
    entry.apInstId = valueOr(p, "_InstID", "");
    entry.essid = decode_entities(valueOr(p, "ESSID", ""));
    if (entry.apInstId.empty() || entry.essid.empty()) continue;
    entry.pskInstId = entry.apInstId + ".PSK1";
    const auto radio = radioBands.find(valueOr(p, "WLANViewName", ""));
    entry.band = radio == radioBands.end() ? Band::ghz24 : radio->second;
    entry.enabled = isOne(p, "Enable");
    entry.hidden = isOne(p, "ESSIDHideEnable");
    entry.beaconType = valueOr(p, "BeaconType", "");
    entry.encryptType = valueOr(p, "11iEncryptType", "");
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<SsidEntry> fetchSsidConfig(H188aSession& session) {
  (void)session.primeMenuSection(kWlanBasicSection);
  return parseSsidConfig(session.fetchAdminData(kSsidConfigTag));
}

std::optional<std::string> fetchPlaintextPassword(H188aSession& session,
                                                  const std::string& pskInstId) {
  const auto token = session.sessionToken();
  if (!token) throw SessionExpiredError();
  const std::string body = encodeFormPairs({{"IF_ACTION", "GetPassword"},
                                            {"_InstID_PASS", pskInstId},
                                            {"PASSTYPE", "PSK"},
                                            {"_sessionTOKEN", *token}});
  http::HttpResponse answer;
  try {
    answer = session.postAdminForm(kSsidConfigTag, body, kAdminTimeoutMs);
  } catch (const AdapterException&) {
    throw;
  } catch (const std::exception& error) {
    throw OperationFailedException("GetPassword(" + pskInstId + "): " + bridgeMsg(error));
  }
  // The answer's token is not taken: the passphrase was encrypted under the one sent.
  if (isSessionExpiredPage(answer.body)) throw SessionExpiredError();
  const std::string sealed = valueOr(parseParams(answer.body), "KeyPassphrase", "");
  if (sealed.empty()) return std::nullopt;
  return wlanDecipher(sealed, *token);
}

FormPairs ssidConfigForm(const SsidEntry& entry, const SsidFormFields& fields) {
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
  if (fields.encode) pairs.emplace_back("encode", *fields.encode);
  pairs.emplace_back("_sessionTOKEN", fields.sessionToken);
  return pairs;
}

std::string reprimeWlanBasic(H188aSession& session, std::string_view operation) {
  std::string token = session.primeMenuSection(kWlanBasicSection);
  if (token.empty()) throw OperationFailedException(std::string(operation) + ": re-prime failed");
  return token;
}

}  // namespace quorvel::router::h188a::ops
