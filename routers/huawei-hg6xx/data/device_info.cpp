/*
 * Turns the device-information answer into DeviceInfo. A bad status, an empty body or a body that
 * is not a JSON object gives none instead of an error.
 */
#include "routers/huawei-hg6xx/data/device_info.hpp"

#include "host/core/json.hpp"

namespace quorvel::router::hg6xx {
namespace {

std::optional<std::string> member_text(const Json& object, const char* name) {
  const auto found = object.find(name);
  // A missing member and a JSON null both give none.
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (found->is_string()) return found->get<std::string>();
  // dump() gives the JSON text, so the number 5 becomes "5" and true becomes "true".
  if (found->is_number() || found->is_boolean()) return found->dump();
  // An object or a list where a text belongs says nothing usable.
  return std::nullopt;
}

}  // namespace

std::optional<DeviceInfo> read_device_info(int status, std::string_view body) {
  if (status != 200 || body.empty()) return std::nullopt;
  // With exceptions turned off, a parse failure does not throw; the result is then not an object,
  // so the check below answers none.
  const Json json = Json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return std::nullopt;
  DeviceInfo info;
  info.deviceName = member_text(json, "DeviceName");
  info.softwareVersion = member_text(json, "SoftwareVersion");
  info.manufacturer = member_text(json, "Manufacturer");
  info.serialNumber = member_text(json, "SerialNumber");
  info.hardwareVersion = member_text(json, "HardwareVersion");
  info.productClass = member_text(json, "ProductClass");
  return info;
}

}  // namespace quorvel::router::hg6xx
