/*
 * Turns an H188aState into an ordered JSON document and then into text. Each `of` overload maps
 * one struct field by field under keys named after its members. `list` applies the matching
 * overload to every element of a vector, and `pairs` keeps the DSL parameters as name/value
 * arrays. state_to_json assembles the top level from these. Nothing here changes the state; it
 * only reads the const reference it is given.
 */
#include "sim/zte-h188a/h188a_state_json.hpp"

namespace quorvel::sim::h188a {

namespace {

using Json = nlohmann::ordered_json;

Json of(const WifiRadio& r) {
  return {{"inst_id", r.inst_id},
          {"band", r.band},
          {"radio_on", r.radio_on},
          {"auto_channel", r.auto_channel},
          {"channel", r.channel},
          {"bandwidth", r.bandwidth},
          {"basic_data_rates", r.basic_data_rates},
          {"op_data_rates", r.op_data_rates},
          {"mode_11n", r.mode_11n},
          {"green_field", r.green_field},
          {"side_band", r.side_band},
          {"standard", r.standard},
          {"card_mode", r.card_mode},
          {"power_enhance", r.power_enhance},
          {"beacon_interval", r.beacon_interval},
          {"tx_power", r.tx_power}};
}

Json of(const WifiAccessPoint& ap) {
  return {{"inst_id", ap.inst_id},
          {"radio_id", ap.radio_id},
          {"enabled", ap.enabled},
          {"essid", ap.essid},
          {"hidden", ap.hidden},
          {"beacon_type", ap.beacon_type},
          {"encrypt_type", ap.encrypt_type},
          {"passphrase", ap.passphrase},
          {"max_users", ap.max_users}};
}

Json of(const WpsSettings& w) {
  return {{"enabled", w.enabled},
          {"mode", w.mode},
          {"ssid_interface", w.ssid_interface},
          {"pin_show", w.pin_show},
          {"choose", w.choose},
          {"pin_mode", w.pin_mode},
          {"auto_pin", w.auto_pin},
          {"input_pin", w.input_pin},
          {"push_button_sessions", w.push_button_sessions}};
}

Json of(const AccessDevice& d) {
  return {{"mac", d.mac}, {"ip", d.ip}, {"hostname", d.hostname}, {"access_type", d.access_type}};
}

Json of(const DhcpLease& l) {
  return {{"mac", l.mac},
          {"ip", l.ip},
          {"hostname", l.hostname},
          {"port_name", l.port_name},
          {"expires_in_seconds", l.expires_in_seconds}};
}

// dns_from_isp goes out as a JSON boolean, not as the router's "1"/"0" source value.
Json of(const LanSettings& l) {
  return {{"ip_address", l.ip_address},
          {"subnet_mask", l.subnet_mask},
          {"dhcp_server_enabled", l.dhcp_server_enabled},
          {"pool_start", l.pool_start},
          {"pool_end", l.pool_end},
          {"lease_seconds", l.lease_seconds},
          {"dns_server1", l.dns_server1},
          {"dns_server2", l.dns_server2},
          {"dns_from_isp", l.dns_from_isp}};
}

Json of(const DhcpBinding& b) {
  return {{"inst_id", b.inst_id}, {"name", b.name}, {"mac", b.mac}, {"ip", b.ip}};
}

Json of(const DnsHostEntry& h) {
  return {{"inst_id", h.inst_id}, {"hostname", h.hostname}, {"ip", h.ip}};
}

Json of(const FirmwareIdentity& f) {
  return {{"model_name", f.model_name},
          {"serial_number", f.serial_number},
          {"hardware_version", f.hardware_version},
          {"software_version", f.software_version},
          {"boot_version", f.boot_version}};
}

// The fixed-size array becomes a JSON array of exactly five strings, with unused server slots
// showing as empty strings.
Json of(const SntpSettings& s) {
  return {{"servers", s.servers},
          {"zone_index", s.zone_index},
          {"poll_interval_seconds", s.poll_interval_seconds},
          {"dscp", s.dscp},
          {"daylight_saving", s.daylight_saving}};
}

Json of(const MacFilterPolicy& p) {
  return {{"ap_inst_id", p.ap_inst_id}, {"policy", p.policy}};
}

Json of(const MacFilterRule& r) {
  return {
      {"inst_id", r.inst_id}, {"name", r.name}, {"interface_id", r.interface_id}, {"mac", r.mac}};
}

Json of(const ParentalRule& r) {
  return {{"inst_id", r.inst_id},
          {"enabled", r.enabled},
          {"child_mac", r.child_mac},
          {"week", r.week},
          {"name", r.name},
          {"start_hour", r.start_hour},
          {"start_minute", r.start_minute},
          {"end_hour", r.end_hour},
          {"end_minute", r.end_minute},
          {"filter_mode", r.filter_mode},
          {"urls", r.urls}};
}

Json of(const PortForwardRule& r) {
  return {{"inst_id", r.inst_id},
          {"enabled", r.enabled},
          {"alias", r.alias},
          {"protocol", r.protocol},
          {"remote_host", r.remote_host},
          {"remote_host_end", r.remote_host_end},
          {"internal_client", r.internal_client},
          {"external_start", r.external_start},
          {"external_end", r.external_end},
          {"internal_start", r.internal_start},
          {"internal_end", r.internal_end}};
}

Json of(const DmzSettings& d) {
  return {{"enabled", d.enabled}, {"internal_client", d.internal_client}};
}

template <typename T>
Json list(const std::vector<T>& items) {
  // Starting from Json::array() makes an empty vector come out as [] rather than null.
  Json out = Json::array();
  for (const auto& item : items) out.push_back(of(item));
  return out;
}

// The line's parameters keep the router's order, so they stay a list of name/value pairs.
Json pairs(const std::vector<std::pair<std::string, std::string>>& items) {
  // Each pair becomes a two-element array, e.g. {"A", "1"} gives ["A","1"]; an array of arrays
  // keeps every pair and its position even when a name repeats.
  Json out = Json::array();
  for (const auto& [name, value] : items) out.push_back(Json::array({name, value}));
  return out;
}

}  // namespace

// Keys follow the member order of H188aState, nested structs go through their `of` overload and
// vectors through `list`, so a member added to the struct appears in the JSON only once it is
// added here too.
nlohmann::ordered_json state_to_json(const H188aState& s) {
  return {{"radios", list(s.radios)},
          {"access_points", list(s.access_points)},
          {"band_steering", s.band_steering},
          {"wps", of(s.wps)},
          {"devices", list(s.devices)},
          {"leases", list(s.leases)},
          {"lan", of(s.lan)},
          {"bindings", list(s.bindings)},
          {"dns_hosts", list(s.dns_hosts)},
          {"dsl", pairs(s.dsl)},
          {"firmware", of(s.firmware)},
          {"idle_timeout_minutes", s.idle_timeout_minutes},
          {"sntp", of(s.sntp)},
          {"admin_username", s.admin_username},
          {"admin_password", s.admin_password},
          {"mac_policies", list(s.mac_policies)},
          {"mac_rules", list(s.mac_rules)},
          {"parental_rules", list(s.parental_rules)},
          {"port_forwards", list(s.port_forwards)},
          {"dmz", of(s.dmz)},
          {"upnp_enabled", s.upnp_enabled},
          {"ipv6_enabled", s.ipv6_enabled},
          {"reboot_count", s.reboot_count}};
}

std::string state_to_json_text(const H188aState& state) {
  return state_to_json(state).dump(-1, ' ', false,
                                   nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace quorvel::sim::h188a
