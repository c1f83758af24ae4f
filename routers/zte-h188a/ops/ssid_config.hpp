#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "routers/common/form_encoding.hpp"
#include "routers/contract/value_sets.hpp"
#include "routers/zte-h188a/session/h188a_session.hpp"

namespace quorvel::router::h188a::ops {

inline constexpr std::string_view kWlanBasicSection = "wlanBasic";
inline constexpr std::string_view kSsidConfigTag = "wlan_sssidconf_encryoption_lua.lua";

// One SSID of the router's Wi-Fi configuration, with what its form must echo back.
struct SsidEntry {
  std::string apInstId;   // e.g. "DEV.WIFI.AP1"
  std::string pskInstId;  // apInstId + ".PSK1"
  std::string essid;      // decoded
  Band band = Band::ghz24;
  bool enabled = false;
  bool hidden = false;
  Security security = Security::wpa2;
  std::string beaconType;
  // As the router gave it: the form echoes it, and the router's value set is case-sensitive.
  std::string encryptType;
};

// The SSIDs of a Wi-Fi configuration answer, in the router's order; entries without an instance
// or a name are left out. Each band comes from the radio its `WLANViewName` names.
[[nodiscard]] std::vector<SsidEntry> parse_ssid_config(std::string_view answer);

// Primes the Wi-Fi page and reads the configuration. Runs inside an operation's queue turn.
[[nodiscard]] std::vector<SsidEntry> fetch_ssid_config(H188aSession& session);

// The passphrase of one SSID in clear, decrypted under the token the request was sent with; none
// when the router gives none or it does not decrypt to printable text.
[[nodiscard]] std::optional<std::string> fetch_plaintext_password(H188aSession& session,
                                                                  const std::string& pskInstId);

// What an SSID form changes about the network it rewrites.
struct SsidFormFields {
  bool enable = false;
  std::string essid;
  bool hidden = false;
  std::string keyPassphrase;  // already encrypted
  std::string serverSecret;   // already encrypted (the empty-secret marker)
  bool passphraseChanged = false;
  std::optional<std::string> encode;  // the RSA-sealed seeds of a random-mode form
  std::string session_token;
};

// The SSID configuration form for entry, pairs in the router's order.
[[nodiscard]] FormPairs ssid_config_form(const SsidEntry& entry, const SsidFormFields& fields);

// A second priming of the Wi-Fi page right before an SSID post: its token keys the form. Fails
// with OperationFailedException "<operation>: re-prime failed" when the page carries no token.
[[nodiscard]] std::string reprime_wlan_basic(H188aSession& session, std::string_view operation);

}  // namespace quorvel::router::h188a::ops
