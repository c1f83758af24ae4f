#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::router::hg6xx {

// What the router's unauthenticated /api/system/deviceinfo tells; a member absent from the answer
// stays none, so "absent" and "empty" remain distinguishable for the fall-back texts.
struct DeviceInfo {
  std::optional<std::string> deviceName;
  std::optional<std::string> softwareVersion;
  std::optional<std::string> manufacturer;
  std::optional<std::string> serialNumber;
  std::optional<std::string> hardwareVersion;
  std::optional<std::string> productClass;
  bool operator==(const DeviceInfo&) const = default;
};

// Reads the device-information answer: status 200 with a JSON object as body. Any other status,
// an empty body, text that is not JSON or JSON that is not an object gives none. Members that are
// numbers or booleans are kept as their JSON text (some firmware writes versions as numbers);
// null counts as absent.
[[nodiscard]] std::optional<DeviceInfo> read_device_info(int status, std::string_view body);

}  // namespace quorvel::router::hg6xx
