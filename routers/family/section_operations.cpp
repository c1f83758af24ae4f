/*
 * Records the contract operations each screen section cannot work without, and derives from a
 * family's implemented operations which sections it may claim. A section with no row in the table
 * needs nothing, so every family serves it.
 */
#include "routers/family/section_operations.hpp"

#include <algorithm>

namespace quorvel::router {
namespace {

using enum OperationId;

struct SectionNeeds {
  Section section;
  std::vector<OperationId> operations;
};

const std::vector<SectionNeeds>& section_needs() {
  // A function-local static, so the table is built once, on the first call.
  static const std::vector<SectionNeeds> table{
      {Section::devices, {getConnectedDevices}},
      {Section::dsl, {getDslInfo}},
      {Section::wifi, {getAllWifiNetworks}},
      {Section::wlanAdvanced, {getWlanAdvanced, setWlanAdvanced}},
      {Section::wps, {getWpsConfig}},
      {Section::lan, {getLanIpv4Config}},
      {Section::dns, {getDnsConfig}},
      {Section::upnp, {getUpnpEnabled, setUpnpEnabled}},
      {Section::ipv6, {getIpv6Enabled, setIpv6Enabled}},
      {Section::idleTimeout, {getIdleTimeout, setIdleTimeout}},
      {Section::bindings, {getDhcpBindings}},
      {Section::portforward, {getPortForwardRules}},
      {Section::dmz, {getDmzConfig, setDmzConfig}},
      {Section::mac, {getMacFilter}},
      {Section::parental, {getParentalControls}},
      {Section::admin, {changeAdminPassword}},
      {Section::firmware, {getFirmwareInfo}},
      {Section::sntp, {getSntpConfig}},
      {Section::system, {rebootRouter}},
  };
  return table;
}

}  // namespace

std::span<const OperationId> operations_of_section(Section section) {
  for (const auto& needs : section_needs()) {
    // The first row for the section wins. The span views the static table's vector, so it stays
    // valid after this returns.
    if (needs.section == section) return needs.operations;
  }
  // A section with no row needs no operations.
  return {};
}

std::vector<Section> sections_served_by(std::span<const OperationId> implemented) {
  std::vector<Section> sections;
  // Each index in ValueSet<Section>::names is cast back to a Section, so the result comes out in
  // that order.
  for (std::size_t index = 0; index < ValueSet<Section>::names.size(); ++index) {
    const auto section = static_cast<Section>(index);
    const auto needed = operations_of_section(section);
    // all_of over an empty range is true, so a section with no row is always served. With
    // getDmzConfig implemented but not setDmzConfig, dmz is left out.
    const bool served = std::all_of(needed.begin(), needed.end(), [&](OperationId id) {
      return std::find(implemented.begin(), implemented.end(), id) != implemented.end();
    });
    if (served) sections.push_back(section);
  }
  return sections;
}

}  // namespace quorvel::router
