/*
 * Maps each Model to its name and back, supplies a fixed demo identity per model, and renders a
 * RouterState as the JSON the state endpoint serves. One name table serves both lookup directions,
 * so the two always agree.
 */
#include "sim/huawei-hg6xx/hg6xx_state.hpp"

#include <array>
#include <nlohmann/json.hpp>

namespace quorvel::sim::hg6xx {
namespace {

constexpr std::array<std::pair<Model, std::string_view>, 5> kNames{{
    {Model::hg6xx, "huawei-hg6xx"},
    {Model::dg8045, "huawei-dg8045"},
    {Model::echolife, "huawei-echolife"},
    {Model::dn8245v, "huawei-dn8245v"},
    {Model::optixstar, "huawei-optixstar"},
}};

}  // namespace

// Linear scan of the five-entry table; a value not in it falls back to the hg6xx name.
std::string_view model_name(Model model) {
  for (const auto& [each, name] : kNames) {
    if (each == model) return name;
  }
  return "huawei-hg6xx";
}

// Exact, case-sensitive match; an unknown name gives no model rather than a default one.
std::optional<Model> model_named(std::string_view name) {
  for (const auto& [each, known] : kNames) {
    if (known == name) return each;
  }
  return std::nullopt;
}

DeviceInfo demo_device_info(Model model) {
  switch (model) {
    case Model::hg6xx:
      return {"HG633", "V100R001C55B017", "Huawei", "Q2K7N16A12001234", "VER.B", "HG633"};
    case Model::dg8045:
      return {"DG8045", "V100R001C102B015", "Huawei", "2150083840ABK6000123", "VER.A", "DG8045"};
    case Model::echolife:
      return {"HG8245H5", "V3R017C10S115", "Huawei", "48575443A1B2C3D4", "2F0A.A", "HG8245H5"};
    case Model::dn8245v:
      return {"DN8245V-56", "V5R020C10S105", "Huawei", "48575443D5E6F7A8", "1C2D.A", "DN8245V"};
    case Model::optixstar:
      return {"OptiXstar V166a-20", "V5R022C00S150", "Huawei",
              "4857544311223344",   "FTTR.A",        "V166a"};
  }
  // Reached only for a value outside the enumerators; it yields empty fields except manufacturer,
  // which keeps its "Huawei" default.
  return {};
}

std::string state_json(const RouterState& state) {
  const auto now = std::chrono::steady_clock::now();
  // ordered_json keeps the keys in this written order. An open cookieless login counts as one more
  // session, and locked is true only while locked_until lies in the future, so an expired lock
  // reads false without being cleared.
  nlohmann::ordered_json json{
      {"model", model_name(state.model)},
      {"deviceInfo",
       {{"DeviceName", state.device.deviceName},
        {"SoftwareVersion", state.device.softwareVersion},
        {"Manufacturer", state.device.manufacturer},
        {"SerialNumber", state.device.serialNumber},
        {"HardwareVersion", state.device.hardwareVersion},
        {"ProductClass", state.device.productClass}}},
      {"username", state.username},
      {"sessions", state.sessions.size() + (state.cookieless_session ? 1 : 0)},
      {"failedLogins", state.failed_logins},
      {"locked", state.locked_until && *state.locked_until > now},
      {"logins", state.logins},
      {"reboots", state.reboots},
      {"lastLoginScheme", state.last_login_scheme},
  };
  return json.dump();
}

}  // namespace quorvel::sim::hg6xx
