#include "routers/contract/contract_json.hpp"

namespace quorvel::router {

namespace detail {

void shape_error(const std::string& path, const std::string& why) {
  throw JsonShapeError((path.empty() ? std::string("value") : path) + " " + why);
}

}  // namespace detail

namespace {

std::string member_path(const std::string& path, const char* name) {
  return path.empty() ? std::string(name) : path + "." + name;
}

// Builds one record object; optional members are written only when present.
class RecordWriter {
 public:
  template <class T>
  RecordWriter& field(const char* name, const T& value) {
    if constexpr (detail::is_optional<T>::value) {
      if (!value) return *this;
      Json encoded = encode(*value);
      if (!encoded.is_null()) out_[name] = std::move(encoded);
    } else {
      out_[name] = encode(value);
    }
    return *this;
  }
  Json done() { return std::move(out_); }

 private:
  Json out_ = Json::object();
};

// Reads members of one record object. A std::optional member may be absent or null; any other
// member must be there, except where `read_or_keep` lets a default stand.
class RecordReader {
 public:
  RecordReader(const Json& json, const std::string& path) : json_(json), path_(path) {}

  template <class T>
  const RecordReader& read(const char* name, T& out) const {
    const auto it = json_.find(name);
    if (it == json_.end() || it->is_null()) {
      if constexpr (detail::is_optional<T>::value) {
        out = std::nullopt;
        return *this;
      } else {
        detail::shape_error(member_path(path_, name), "is missing");
      }
    }
    out = decode<T>(*it, member_path(path_, name));
    return *this;
  }

  template <class T>
  const RecordReader& read_or_keep(const char* name, T& out) const {
    const auto it = json_.find(name);
    if (it != json_.end() && !it->is_null()) out = decode<T>(*it, member_path(path_, name));
    return *this;
  }

  [[nodiscard]] std::string path_of(const char* name) const { return member_path(path_, name); }

 private:
  const Json& json_;
  const std::string& path_;
};

}  // namespace

// ---- Records -> JSON --------------------------------------------------------------------------

Json to_json(const AdapterMeta& v) {
  return RecordWriter()
      .field("adapterId", v.adapterId)
      .field("vendor", v.vendor)
      .field("model", v.model)
      .done();
}

Json to_json(const RouterCapabilities& v) {
  return RecordWriter()
      .field("readWifi", v.readWifi)
      .field("changeWifiPassword", v.changeWifiPassword)
      .field("changeWifiSsid", v.changeWifiSsid)
      .field("listDevices", v.listDevices)
      .field("reboot", v.reboot)
      .field("readDsl", v.readDsl)
      .field("supportedSections", v.supportedSections)
      .done();
}

Json to_json(const RouterInfo& v) {
  return RecordWriter()
      .field("gatewayIp", v.gatewayIp)
      .field("manufacturer", v.manufacturer)
      .field("model", v.model)
      .field("firmwareVersion", v.firmwareVersion)
      .field("isp", v.isp)
      .field("capabilities", v.capabilities)
      .done();
}

Json to_json(const WifiNetwork& v) {
  return RecordWriter()
      .field("ssid", v.ssid)
      .field("password", v.password)
      .field("band", v.band)
      .field("enabled", v.enabled)
      .field("security", v.security)
      .field("apInstId", v.apInstId)
      .field("hidden", v.hidden)
      .done();
}

Json to_json(const ConnectedDevice& v) {
  return RecordWriter()
      .field("mac", v.mac)
      .field("ip", v.ip)
      .field("hostname", v.hostname)
      .field("friendlyName", v.friendlyName)
      .field("connectionType", v.connectionType)
      .field("isOnline", v.isOnline)
      .field("lastSeen", v.lastSeen)
      .done();
}

Json to_json(const DslInfo& v) {
  return RecordWriter()
      .field("lineStatus", v.lineStatus)
      .field("downstreamMbps", v.downstreamMbps)
      .field("upstreamMbps", v.upstreamMbps)
      .field("downstreamMaxMbps", v.downstreamMaxMbps)
      .field("upstreamMaxMbps", v.upstreamMaxMbps)
      .field("snrMargin", v.snrMargin)
      .field("snrMarginUp", v.snrMarginUp)
      .field("attenuationDown", v.attenuationDown)
      .field("attenuationUp", v.attenuationUp)
      .field("powerDown", v.powerDown)
      .field("powerUp", v.powerUp)
      .field("crcErrorsDown", v.crcErrorsDown)
      .field("crcErrorsUp", v.crcErrorsUp)
      .field("fecErrors", v.fecErrors)
      .field("linkRetrains", v.linkRetrains)
      .field("uptime", v.uptime)
      .field("mode", v.mode)
      .field("profile", v.profile)
      .done();
}

Json to_json(const FirmwareInfo& v) {
  return RecordWriter()
      .field("deviceType", v.deviceType)
      .field("serialNumber", v.serialNumber)
      .field("hardwareVersion", v.hardwareVersion)
      .field("softwareVersion", v.softwareVersion)
      .field("bootVersion", v.bootVersion)
      .done();
}

Json to_json(const MacFilterEntry& v) {
  return RecordWriter().field("mac", v.mac).field("alias", v.alias).field("band", v.band).done();
}

Json to_json(const MacFilterState& v) {
  return RecordWriter()
      .field("policy24", v.policy24)
      .field("policy5", v.policy5)
      .field("policy", v.policy())
      .field("devices", v.devices)
      .done();
}

Json to_json(const ParentalEntry& v) {
  return RecordWriter()
      .field("id", v.id)
      .field("targetMac", v.targetMac)
      .field("daysOfWeek", v.daysOfWeek)
      .field("startTime", v.startTime)
      .field("endTime", v.endTime)
      .field("action", v.action)
      .field("label", v.label)
      .done();
}

Json to_json(const DnsConfig& v) {
  return RecordWriter()
      .field("useIsp", v.useIsp)
      .field("primary", v.primary)
      .field("secondary", v.secondary)
      .done();
}

Json to_json(const PortForwardRule& v) {
  return RecordWriter()
      .field("id", v.id)
      .field("name", v.name)
      .field("enabled", v.enabled)
      .field("protocol", v.protocol)
      .field("externalStart", v.externalStart)
      .field("externalEnd", v.externalEnd)
      .field("internalStart", v.internalStart)
      .field("internalEnd", v.internalEnd)
      .field("internalHost", v.internalHost)
      .done();
}

Json to_json(const WlanAdvanced& v) {
  return RecordWriter()
      .field("channel24", v.channel24)
      .field("channel5", v.channel5)
      .field("bandwidth24", v.bandwidth24)
      .field("bandwidth5", v.bandwidth5)
      .field("bandSteering", v.bandSteering)
      .done();
}

Json to_json(const WpsConfig& v) {
  return RecordWriter()
      .field("enabled", v.enabled)
      .field("pin", v.pin)
      .field("lastSession", v.lastSession)
      .done();
}

Json to_json(const LanIpv4Config& v) {
  return RecordWriter()
      .field("gatewayIp", v.gatewayIp)
      .field("subnetMask", v.subnetMask)
      .field("dhcpEnabled", v.dhcpEnabled)
      .field("dhcpStart", v.dhcpStart)
      .field("dhcpEnd", v.dhcpEnd)
      .field("leaseSeconds", v.leaseSeconds)
      .done();
}

Json to_json(const DhcpBinding& v) {
  return RecordWriter().field("mac", v.mac).field("ip", v.ip).field("alias", v.alias).done();
}

Json to_json(const DnsHostMapping& v) {
  return RecordWriter().field("id", v.id).field("hostname", v.hostname).field("ip", v.ip).done();
}

Json to_json(const NewDnsHostMapping& v) {
  return RecordWriter().field("hostname", v.hostname).field("ip", v.ip).done();
}

Json to_json(const SntpConfig& v) {
  return RecordWriter()
      .field("currentLocalTime", v.currentLocalTime)
      .field("zoneIndex", v.zoneIndex)
      .field("ntpServers", v.ntpServers)
      .field("pollIntervalSec", v.pollIntervalSec)
      .field("dscp", v.dscp)
      .field("daylightSaving", v.daylightSaving)
      .done();
}

Json to_json(const DmzConfig& v) {
  return RecordWriter()
      .field("enabled", v.enabled)
      .field("internalClient", v.internalClient)
      .done();
}

// ---- JSON -> records --------------------------------------------------------------------------

void from_json(const Json& json, const std::string& path, AdapterMeta& out) {
  RecordReader(json, path)
      .read("adapterId", out.adapterId)
      .read("vendor", out.vendor)
      .read("model", out.model);
}

void from_json(const Json& json, const std::string& path, RouterCapabilities& out) {
  RecordReader(json, path)
      .read("readWifi", out.readWifi)
      .read("changeWifiPassword", out.changeWifiPassword)
      .read("changeWifiSsid", out.changeWifiSsid)
      .read("listDevices", out.listDevices)
      .read("reboot", out.reboot)
      .read("readDsl", out.readDsl)
      .read("supportedSections", out.supportedSections);
}

void from_json(const Json& json, const std::string& path, RouterInfo& out) {
  RecordReader(json, path)
      .read("gatewayIp", out.gatewayIp)
      .read("manufacturer", out.manufacturer)
      .read("model", out.model)
      .read("firmwareVersion", out.firmwareVersion)
      .read("isp", out.isp)
      .read("capabilities", out.capabilities);
}

void from_json(const Json& json, const std::string& path, WifiNetwork& out) {
  RecordReader(json, path)
      .read("ssid", out.ssid)
      .read("password", out.password)
      .read("band", out.band)
      .read("enabled", out.enabled)
      .read("security", out.security)
      .read("apInstId", out.apInstId)
      .read("hidden", out.hidden);
}

void from_json(const Json& json, const std::string& path, ConnectedDevice& out) {
  RecordReader(json, path)
      .read("mac", out.mac)
      .read("ip", out.ip)
      .read("hostname", out.hostname)
      .read("friendlyName", out.friendlyName)
      .read("connectionType", out.connectionType)
      .read("isOnline", out.isOnline)
      .read("lastSeen", out.lastSeen);
}

void from_json(const Json& json, const std::string& path, DslInfo& out) {
  RecordReader(json, path)
      .read("lineStatus", out.lineStatus)
      .read("downstreamMbps", out.downstreamMbps)
      .read("upstreamMbps", out.upstreamMbps)
      .read("downstreamMaxMbps", out.downstreamMaxMbps)
      .read("upstreamMaxMbps", out.upstreamMaxMbps)
      .read("snrMargin", out.snrMargin)
      .read("snrMarginUp", out.snrMarginUp)
      .read("attenuationDown", out.attenuationDown)
      .read("attenuationUp", out.attenuationUp)
      .read("powerDown", out.powerDown)
      .read("powerUp", out.powerUp)
      .read("crcErrorsDown", out.crcErrorsDown)
      .read("crcErrorsUp", out.crcErrorsUp)
      .read("fecErrors", out.fecErrors)
      .read("linkRetrains", out.linkRetrains)
      .read("uptime", out.uptime)
      .read("mode", out.mode)
      .read("profile", out.profile);
}

void from_json(const Json& json, const std::string& path, FirmwareInfo& out) {
  RecordReader(json, path)
      .read("deviceType", out.deviceType)
      .read("serialNumber", out.serialNumber)
      .read("hardwareVersion", out.hardwareVersion)
      .read("softwareVersion", out.softwareVersion)
      .read("bootVersion", out.bootVersion);
}

void from_json(const Json& json, const std::string& path, MacFilterEntry& out) {
  RecordReader(json, path).read("mac", out.mac).read("alias", out.alias).read("band", out.band);
}

// `policy` repeats `policy24`, so it is not read back.
void from_json(const Json& json, const std::string& path, MacFilterState& out) {
  RecordReader(json, path)
      .read("policy24", out.policy24)
      .read("policy5", out.policy5)
      .read("devices", out.devices);
}

void from_json(const Json& json, const std::string& path, ParentalEntry& out) {
  const RecordReader reader(json, path);
  reader.read_or_keep("id", out.id)
      .read("targetMac", out.targetMac)
      .read("daysOfWeek", out.daysOfWeek)
      .read("startTime", out.startTime)
      .read("endTime", out.endTime)
      .read("action", out.action)
      .read("label", out.label);
  for (std::size_t i = 0; i < out.daysOfWeek.size(); ++i) {
    if (out.daysOfWeek[i] < 0 || out.daysOfWeek[i] > 6) {
      detail::shape_error(reader.path_of("daysOfWeek") + "[" + std::to_string(i) + "]",
                          "must be a day from 0 (Sunday) to 6 (Saturday)");
    }
  }
}

void from_json(const Json& json, const std::string& path, DnsConfig& out) {
  RecordReader(json, path)
      .read("useIsp", out.useIsp)
      .read("primary", out.primary)
      .read("secondary", out.secondary);
}

void from_json(const Json& json, const std::string& path, PortForwardRule& out) {
  RecordReader(json, path)
      .read_or_keep("id", out.id)
      .read("name", out.name)
      .read("enabled", out.enabled)
      .read("protocol", out.protocol)
      .read("externalStart", out.externalStart)
      .read("externalEnd", out.externalEnd)
      .read("internalStart", out.internalStart)
      .read("internalEnd", out.internalEnd)
      .read("internalHost", out.internalHost);
}

void from_json(const Json& json, const std::string& path, WlanAdvanced& out) {
  RecordReader(json, path)
      .read("channel24", out.channel24)
      .read("channel5", out.channel5)
      .read("bandwidth24", out.bandwidth24)
      .read("bandwidth5", out.bandwidth5)
      .read("bandSteering", out.bandSteering);
}

void from_json(const Json& json, const std::string& path, WpsConfig& out) {
  RecordReader(json, path)
      .read("enabled", out.enabled)
      .read("pin", out.pin)
      .read("lastSession", out.lastSession);
}

void from_json(const Json& json, const std::string& path, LanIpv4Config& out) {
  RecordReader(json, path)
      .read("gatewayIp", out.gatewayIp)
      .read("subnetMask", out.subnetMask)
      .read("dhcpEnabled", out.dhcpEnabled)
      .read("dhcpStart", out.dhcpStart)
      .read("dhcpEnd", out.dhcpEnd)
      .read("leaseSeconds", out.leaseSeconds);
}

void from_json(const Json& json, const std::string& path, DhcpBinding& out) {
  RecordReader(json, path).read("mac", out.mac).read("ip", out.ip).read("alias", out.alias);
}

void from_json(const Json& json, const std::string& path, DnsHostMapping& out) {
  RecordReader(json, path).read("id", out.id).read("hostname", out.hostname).read("ip", out.ip);
}

void from_json(const Json& json, const std::string& path, NewDnsHostMapping& out) {
  RecordReader(json, path).read("hostname", out.hostname).read("ip", out.ip);
}

void from_json(const Json& json, const std::string& path, SntpConfig& out) {
  RecordReader(json, path)
      .read("currentLocalTime", out.currentLocalTime)
      .read("zoneIndex", out.zoneIndex)
      .read("ntpServers", out.ntpServers)
      .read("pollIntervalSec", out.pollIntervalSec)
      .read("dscp", out.dscp)
      .read("daylightSaving", out.daylightSaving);
}

void from_json(const Json& json, const std::string& path, DmzConfig& out) {
  RecordReader(json, path).read("enabled", out.enabled).read("internalClient", out.internalClient);
}

// ---- Errors -> JSON ---------------------------------------------------------------------------

}  // namespace quorvel::router
