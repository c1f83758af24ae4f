#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Readers of the HG8145's single-purpose pages: the main frame's script variables, the device
// information record, the anti-forgery token of a form page, and the internet trace answer.
namespace quorvel::router::hg8145 {

// Every `var NAME = 'text';` (or double quotes) of a page, the first assignment of a name winning.
[[nodiscard]] std::map<std::string, std::string> parse_index_vars(std::string_view page);

// The device-information record of deviceinfo.asp (`new stDeviceInfo(…);`), by position.
struct DeviceInfo {
  std::string serialNumber;
  std::string hardwareVersion;
  std::string softwareVersion;
  std::string modelName;
  std::string vendorId;
  std::string releaseTime;
  std::string mac;
  std::string description;
  std::string manufactureInfo;
};
// None when the page holds no such call.
[[nodiscard]] std::optional<DeviceInfo> parse_device_info(std::string_view page);

// The anti-forgery token a form page embeds: the value of the element with id "hwonttoken", or
// else of the one named "onttoken". None when the page has neither or the value is empty.
[[nodiscard]] std::optional<std::string> parse_ont_token(std::string_view page);

// The provider label of a configuration mode ("TEDATA2" → "TEData"); unknown modes unchanged.
[[nodiscard]] std::string isp_label(std::string_view cfgMode);

// The "key=value" lines of the internet trace service: the external address, the data-centre
// code and the country. Absent keys read empty.
struct TraceAnswer {
  std::string ip;
  std::string colo;
  std::string loc;
};
[[nodiscard]] TraceAnswer parse_trace(std::string_view body);

}  // namespace quorvel::router::hg8145
