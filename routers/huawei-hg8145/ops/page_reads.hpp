#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "routers/contract/records.hpp"
#include "routers/huawei-hg8145/data/router_pages.hpp"
#include "routers/huawei-hg8145/session/hg8145_session.hpp"

// The page reads several operations share, each with its cache lifetime.
namespace quorvel::router::hg8145::ops {

inline constexpr const char* kWifiFormPage = "/html/amp/wlanbasic/simplewificfg.asp";

// The anti-forgery token of the form page at `path`; none when the page or its token is missing.
[[nodiscard]] std::optional<std::string> fetch_ont_token(Hg8145Session& session,
                                                         const std::string& path);
// The Wi-Fi information page (reused for 5 s). OperationFailedException when it cannot be read.
[[nodiscard]] std::string fetch_wlan_info_page(Hg8145Session& session);
// The plain-text keys by WLAN instance (reused for 60 s, even when none was found).
[[nodiscard]] std::map<std::string, std::string> fetch_psk_by_slot(Hg8145Session& session);
// The LAN device list (reused for 15 s). OperationFailedException when it cannot be read.
[[nodiscard]] std::vector<ConnectedDevice> fetch_lan_device_list(Hg8145Session& session);
// The DHCP lease list (not cached); empty when the firmware has no such page.
// OperationFailedException when the router does not answer.
[[nodiscard]] std::vector<ConnectedDevice> fetch_dhcp_lease_list(Hg8145Session& session);
// The device-information record (kept once read). OperationFailedException when the page
// cannot be read; a page without the record gives empty fields and is not kept.
[[nodiscard]] DeviceInfo fetch_device_info(Hg8145Session& session);
// The main frame's script variables (kept once read); empty, and not kept, when unreadable.
[[nodiscard]] std::map<std::string, std::string> fetch_index_vars(Hg8145Session& session);

}  // namespace quorvel::router::hg8145::ops
