#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "routers/contract/records.hpp"

namespace quorvel::router::zte_fxxx {

// The fields of the device-information page, each absent when none of its labels is on the page.
struct DeviceInfoFields {
  std::optional<std::string> deviceType;
  std::optional<std::string> serialNumber;
  std::optional<std::string> hardwareVersion;
  std::optional<std::string> softwareVersion;
  std::optional<std::string> bootVersion;
};

// Reads the label and value table: a field's value is the text of the element after the one
// holding its label (any case, any white space between a label's words); the first label of a
// field found on the page decides.
[[nodiscard]] DeviceInfoFields read_device_info(std::string_view page);

// The record, "" for a field not found; none when the page showed neither the model nor the
// software version (not the page the console expects).
[[nodiscard]] std::optional<FirmwareInfo> firmware_from_device_info(const DeviceInfoFields& fields);

}  // namespace quorvel::router::zte_fxxx
