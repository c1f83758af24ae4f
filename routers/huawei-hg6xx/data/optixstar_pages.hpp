#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::router::hg6xx {

// The login token from /asp/GetRandCount.asp: a status from 200 to 399, the body trimmed and one
// surrounding quote (single or double) taken off each end. None for another status or nothing
// left.
[[nodiscard]] std::optional<std::string> read_optixstar_token(int status, std::string_view body);

// What the OptiXstar device-information page shows of its identity.
struct OptixstarIdentity {
  std::optional<std::string> serialNumber;
  std::optional<std::string> softwareVersion;
  bool operator==(const OptixstarIdentity&) const = default;
};

// Scrapes the serial number (after SN, SerialNumber or DeviceSN) and the version (after
// SoftwareVersion, HardwareVersion or "Software Version"), each followed by ":" or "=", optional
// spaces and an optional quote, case ignored; the first occurrence of each wins.
[[nodiscard]] OptixstarIdentity read_optixstar_identity(std::string_view page);

}  // namespace quorvel::router::hg6xx
