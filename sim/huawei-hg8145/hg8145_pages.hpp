#pragma once

#include <string>
#include <string_view>

#include "sim/huawei-hg8145/hg8145_state.hpp"

// The HG8145's server-rendered pages: HTML with the data in inline scripts as constructor calls,
// every string value written with the firmware's \xHH escapes.
namespace quorvel::sim::hg8145 {

// A JavaScript string literal as the firmware writes one: letters, digits and a few safe marks
// as they are, every other byte as \xHH.
std::string js_string(std::string_view value);

// The login page: what "/" shows, and what every admin page answers without a live session.
std::string login_page(const Hg8145State& state);
// The answer to a login while the account is locked.
std::string locked_page(int seconds_left);
// The answer to an accepted login: the frame page is loaded next.
std::string login_accepted_page();

std::string index_page(const Hg8145State& state);
std::string device_info_page(const Hg8145State& state);
// The Wi-Fi information page: every access point (the key position holds the key parameter's
// path, not the key) and the stations associated with the radios.
std::string wlan_info_page(const Hg8145State& state);
// The basic Wi-Fi form: its token and, unless the keys live on the band pages, the keys.
std::string wifi_form_page(const Hg8145State& state, const std::string& token, bool with_keys);
// A band page of firmware that keeps the keys there, in the access point's own key position.
std::string wlan_band_page(const Hg8145State& state, bool five_ghz);
// A form page that only carries a token (the reboot form's page).
std::string token_page(const std::string& title, const std::string& token);
std::string lan_devices_page(const Hg8145State& state);
std::string dhcp_leases_page(const Hg8145State& state);
// What a form post answers: a script that loads the form's page again.
std::string form_done_page(const std::string& request_file);
std::string not_found_page();

}  // namespace quorvel::sim::hg8145
