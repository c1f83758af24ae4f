// Feeds arbitrary bytes to the readers of the HG8145's pages: the inline-script parser (calls,
// argument splitting, hex escapes, named-field records) and every page reader built on it, plus
// the login answers. Whatever a router's page holds, they must answer or refuse cleanly, never
// crash, hang or read out of bounds, and every text they hand on must be UTF-8 (it becomes JSON).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/core/utf8.hpp"
#include "routers/huawei-hg8145/data/device_lists.hpp"
#include "routers/huawei-hg8145/data/login_answers.hpp"
#include "routers/huawei-hg8145/data/page_script.hpp"
#include "routers/huawei-hg8145/data/router_pages.hpp"
#include "routers/huawei-hg8145/data/wifi_page.hpp"

namespace {

void expect_utf8(std::string_view text) {
  if (quorvel::utf8_lossy(text) != text) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel::router::hg8145;
  // The Host hands adapters UTF-8 bodies (invalid sequences replaced), so the readers get the same.
  const std::string page = quorvel::utf8_lossy(
      std::string_view(reinterpret_cast<const char*>(data), size));

  for (const auto& call : extract_constructor_calls(page, "stWlan")) {
    for (const auto& value : script_values(call)) expect_utf8(value);
  }
  for (const auto& network : parse_wifi_networks(page, parse_psk_keys(page))) {
    expect_utf8(network.ssid);
    expect_utf8(network.password);
  }
  for (const auto& mac : parse_wireless_macs(page)) {
    if (!is_mac_address(mac)) __builtin_trap();
  }
  for (const auto& device : parse_lan_devices(page, 0)) {
    if (!is_mac_address(device.mac)) __builtin_trap();
    expect_utf8(device.hostname.value_or(""));
  }
  (void)parse_dhcp_leases(page, 0);
  (void)parse_script_records(page, "DHCPInfo");
  (void)parse_device_info(page);
  (void)parse_index_vars(page);
  (void)parse_ont_token(page);
  (void)parse_trace(page);
  (void)split_script_args(page);
  expect_utf8(decode_hex_escapes(page));
  (void)parse_nonce(200, page);
  (void)parse_session_cookie({{"set-cookie", page}});
  (void)is_login_page(page);
  (void)says_account_locked(page);
  return 0;
}
