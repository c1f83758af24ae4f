#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "routers/contract/value_sets.hpp"

namespace quorvel::router {

// The records that pass through the adapter contract. Members keep the contract's names so the
// JSON form and the interface's types line up field by field. A std::optional member is one the
// contract marks optional: absent (nullopt) and empty ("") are different answers.

struct AdapterMeta {
  std::string adapterId;
  std::string vendor;
  std::string model;
  bool operator==(const AdapterMeta&) const = default;
};

struct RouterCapabilities {
  bool readWifi = false;
  bool changeWifiPassword = false;
  bool changeWifiSsid = false;
  bool listDevices = false;
  bool reboot = false;
  bool readDsl = false;
  std::vector<Section> supportedSections;
  bool operator==(const RouterCapabilities&) const = default;
};

struct RouterInfo {
  std::string gatewayIp;
  std::string manufacturer;
  std::string model;
  std::string firmwareVersion;
  std::optional<std::string> isp;
  RouterCapabilities capabilities;
  bool operator==(const RouterInfo&) const = default;
};

struct WifiNetwork {
  std::string ssid;
  std::string password;
  Band band = Band::ghz24;
  bool enabled = false;
  Security security = Security::open;
  std::optional<std::string> apInstId;
  std::optional<bool> hidden;  // absent means not hidden
  bool operator==(const WifiNetwork&) const = default;
};

// Also the record of one DHCP lease.
struct ConnectedDevice {
  std::string mac;
  std::string ip;
  std::optional<std::string> hostname;
  std::optional<std::string> friendlyName;
  ConnectionType connectionType = ConnectionType::unknown;
  bool isOnline = false;
  std::optional<std::int64_t> lastSeen;  // Unix seconds
  bool operator==(const ConnectedDevice&) const = default;
};

// Every member optional: an adapter that cannot read the line answers an empty record.
struct DslInfo {
  std::optional<std::string> lineStatus;
  std::optional<std::int64_t> downstreamMbps;
  std::optional<std::int64_t> upstreamMbps;
  std::optional<std::int64_t> downstreamMaxMbps;
  std::optional<std::int64_t> upstreamMaxMbps;
  std::optional<double> snrMargin;
  std::optional<double> snrMarginUp;
  std::optional<double> attenuationDown;
  std::optional<double> attenuationUp;
  std::optional<double> powerDown;
  std::optional<double> powerUp;
  std::optional<std::int64_t> crcErrorsDown;
  std::optional<std::int64_t> crcErrorsUp;
  std::optional<std::int64_t> fecErrors;
  std::optional<std::int64_t> linkRetrains;
  std::optional<std::int64_t> uptime;
  std::optional<std::string> mode;
  std::optional<std::string> profile;
  bool operator==(const DslInfo&) const = default;
};

struct FirmwareInfo {
  std::string deviceType;
  std::string serialNumber;
  std::string hardwareVersion;
  std::string softwareVersion;
  std::string bootVersion;
  bool operator==(const FirmwareInfo&) const = default;
};

struct MacFilterEntry {
  std::string mac;
  std::optional<std::string> alias;
  FilterBand band = FilterBand::ghz24;
  bool operator==(const MacFilterEntry&) const = default;
};

// `policy` of the record is `policy24`; it is written out, never stored twice.
struct MacFilterState {
  MacFilterPolicy policy24 = MacFilterPolicy::off;
  MacFilterPolicy policy5 = MacFilterPolicy::off;
  std::vector<MacFilterEntry> devices;
  [[nodiscard]] MacFilterPolicy policy() const { return policy24; }
  bool operator==(const MacFilterState&) const = default;
};

struct ParentalEntry {
  std::string id;  // ignored when adding
  std::string targetMac;
  std::vector<int> daysOfWeek;  // 0 = Sunday … 6 = Saturday
  std::string startTime;        // "HH:MM"
  std::string endTime;          // "HH:MM"
  ParentalAction action = ParentalAction::block;
  std::optional<std::string> label;
  bool operator==(const ParentalEntry&) const = default;
};

struct DnsConfig {
  bool useIsp = false;
  std::optional<std::string> primary;
  std::optional<std::string> secondary;
  bool operator==(const DnsConfig&) const = default;
};

struct PortForwardRule {
  std::string id;  // ignored when adding
  std::string name;
  bool enabled = false;
  PortProtocol protocol = PortProtocol::tcp;
  int externalStart = 0;
  int externalEnd = 0;
  int internalStart = 0;
  int internalEnd = 0;
  std::string internalHost;
  bool operator==(const PortForwardRule&) const = default;
};

struct WlanAdvanced {
  int channel24 = 0;  // 0: automatic
  int channel5 = 0;   // 0: automatic
  std::optional<std::string> bandwidth24;
  std::optional<std::string> bandwidth5;
  bool bandSteering = false;
  bool operator==(const WlanAdvanced&) const = default;
};

struct WpsConfig {
  bool enabled = false;
  std::string pin;
  std::string lastSession;  // "idle" when the adapter cannot tell
  bool operator==(const WpsConfig&) const = default;
};

struct LanIpv4Config {
  std::string gatewayIp;
  std::string subnetMask;
  bool dhcpEnabled = false;
  std::string dhcpStart;
  std::string dhcpEnd;
  std::int64_t leaseSeconds = 0;
  bool operator==(const LanIpv4Config&) const = default;
};

struct DhcpBinding {
  std::string mac;
  std::string ip;
  std::optional<std::string> alias;
  bool operator==(const DhcpBinding&) const = default;
};

struct DnsHostMapping {
  std::string id;
  std::string hostname;
  std::string ip;
  bool operator==(const DnsHostMapping&) const = default;
};

// The argument of addDnsHostMapping: the router chooses the id.
struct NewDnsHostMapping {
  std::string hostname;
  std::string ip;
  bool operator==(const NewDnsHostMapping&) const = default;
};

struct SntpConfig {
  std::string currentLocalTime;
  int zoneIndex = 0;
  std::vector<std::string> ntpServers;
  std::int64_t pollIntervalSec = 0;
  std::optional<std::string> dscp;
  std::optional<bool> daylightSaving;
  bool operator==(const SntpConfig&) const = default;
};

struct DmzConfig {
  bool enabled = false;
  std::string internalClient;
  bool operator==(const DmzConfig&) const = default;
};

}  // namespace quorvel::router
