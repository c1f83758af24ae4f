#include "routers/zte-fxxx/data/device_info.hpp"

#include <initializer_list>

#include "host/core/ascii.hpp"
#include "routers/common/regex.hpp"

namespace quorvel::router::zte_fxxx {
namespace {

// A label as pattern text: its words may be split by any white space ("Serial&#32;Number" on
// one firmware, "Serial\n  Number" on another).
std::string label_pattern(std::string_view label) {
  std::string out;
  bool in_space = false;
  for (const char c : label) {
    if (c == ' ') {
      if (!in_space) out += "\\s+";
      in_space = true;
      continue;
    }
    in_space = false;
    if (std::string_view("\\^$.|?*+()[]{}-/").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

// The element holding the label (its text before and after the label), its closing tag, the
// next element's opening tag and the value up to the next tag.
Regex field_pattern(std::initializer_list<std::string_view> labels) {
  std::string alternatives;
  for (const auto label : labels) {
    if (!alternatives.empty()) alternatives += '|';
    alternatives += label_pattern(label);
  }
  return Regex(">[^<>]*?(?:" + alternatives + R"()[^<]*</[^>]*>\s*<[^/>][^>]*>([^<]*))",
               Regex::kCaseless);
}

std::optional<std::string> value_of(const Regex& pattern, std::string_view page) {
  const auto match = pattern.find(page);
  if (!match) return std::nullopt;
  return std::string(trim(match->group(1)));
}

}  // namespace

DeviceInfoFields read_device_info(std::string_view page) {
  static const Regex device_type =
      field_pattern({"Model Name", "Product Class", "Device Name", "Model"});
  static const Regex serial_number = field_pattern({"Serial Number", "SN", "SerialNumber"});
  static const Regex hardware_version =
      field_pattern({"Hardware Version", "HW Version", "H/W Version"});
  static const Regex software_version =
      field_pattern({"Software Version", "SW Version", "Firmware Version"});
  static const Regex boot_version = field_pattern({"Boot Version", "Bootloader"});
  DeviceInfoFields fields;
  fields.deviceType = value_of(device_type, page);
  fields.serialNumber = value_of(serial_number, page);
  fields.hardwareVersion = value_of(hardware_version, page);
  fields.softwareVersion = value_of(software_version, page);
  fields.bootVersion = value_of(boot_version, page);
  return fields;
}

std::optional<FirmwareInfo> firmware_from_device_info(const DeviceInfoFields& fields) {
  if (!fields.deviceType && !fields.softwareVersion) return std::nullopt;
  FirmwareInfo info;
  info.deviceType = fields.deviceType.value_or("");
  info.serialNumber = fields.serialNumber.value_or("");
  info.hardwareVersion = fields.hardwareVersion.value_or("");
  info.softwareVersion = fields.softwareVersion.value_or("");
  info.bootVersion = fields.bootVersion.value_or("");
  return info;
}

}  // namespace quorvel::router::zte_fxxx
