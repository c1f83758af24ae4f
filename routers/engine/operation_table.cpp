#include "routers/engine/operation_table.hpp"

#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "host/core/args.hpp"
#include "routers/contract/contract_json.hpp"

namespace quorvel::router {
namespace {

[[noreturn]] void refuse(std::string_view op, const std::string& why) {
  throw ArgumentError("invalid args for command router_call: " + std::string(op) + ": " + why);
}

// Signals and callbacks live on this side of the channel: the page raises cancellation through
// `router_cancel`, and sign-in progress is not streamed back.
template <class T>
constexpr bool kLocalOnly = std::is_same_v<T, CancelSignal> || std::is_same_v<T, ProgressCallback>;

template <class T>
T decode_argument(std::string_view op, const Json& args, std::size_t index, std::size_t required,
                  std::string_view name) {
  const Json* value = index < args.size() && !args[index].is_null() ? &args[index] : nullptr;
  const std::string label =
      "argument " + std::to_string(index + 1) + " (" + std::string(name) + ")";
  if constexpr (kLocalOnly<T>) {
    if (value != nullptr) refuse(op, label + " cannot be sent over the command channel; pass null");
    return T{};
  } else {
    if (value == nullptr) {
      if (index < required) refuse(op, label + " is missing");
      return T{};
    }
    try {
      return decode<T>(*value, label);
    } catch (const JsonShapeError& e) {
      refuse(op, e.what());
    }
  }
}

// Hands each decoded argument to the method, swapping the placeholder signal for the call's own.
template <class T>
const T& pass(const T& decoded, const CancelSignal&) {
  return decoded;
}
inline const CancelSignal& pass(const CancelSignal&, const CancelSignal& live) {
  return live;
}

// `Method` is a member function of RouterAdapter, or a function taking the adapter first; the
// result type R and the argument types A… are the contract operation's.
template <class R, class... A, class Method, std::size_t... I>
Operation make_operation(std::string_view name, Method method,
                         std::array<std::string_view, sizeof...(A)> arg_names, std::size_t required,
                         std::index_sequence<I...>) {
  auto bind = [name, method, arg_names, required](const Json& args) -> BoundCall {
    (void)arg_names;  // unused by operations without arguments
    (void)required;
    if (!args.is_null() && !args.is_array()) refuse(name, "`args` must be a JSON array");
    static const Json no_arguments = Json::array();
    const Json& list = args.is_null() ? no_arguments : args;
    if (list.size() > sizeof...(A)) {
      refuse(name, "takes at most " + std::to_string(sizeof...(A)) + " argument(s), got " +
                       std::to_string(list.size()));
    }
    // Braced initialisation decodes left to right, so the first bad argument is the one named.
    std::tuple<std::decay_t<A>...> decoded{
        decode_argument<std::decay_t<A>>(name, list, I, required, arg_names[I])...};
    return [method, decoded = std::move(decoded)](RouterAdapter& adapter,
                                                  const CancelSignal& signal) -> Json {
      if constexpr (std::is_void_v<R>) {
        std::invoke(method, adapter, pass(std::get<I>(decoded), signal)...);
        return Json(nullptr);
      } else {
        return encode(std::invoke(method, adapter, pass(std::get<I>(decoded), signal)...));
      }
    };
  };
  return Operation{name, required, sizeof...(A), std::move(bind)};
}

// `required` defaults to every argument; trailing optional ones lower it.
template <class R, class... A>
Operation op(std::string_view name, R (RouterAdapter::*method)(A...),
             std::array<std::string_view, sizeof...(A)> arg_names = {},
             std::size_t required = sizeof...(A)) {
  return make_operation<R, A...>(name, method, arg_names, required,
                                 std::index_sequence_for<A...>{});
}
template <class R, class... A>
Operation op(std::string_view name, R (*function)(RouterAdapter&, A...),
             std::array<std::string_view, sizeof...(A)> arg_names = {},
             std::size_t required = sizeof...(A)) {
  return make_operation<R, A...>(name, function, arg_names, required,
                                 std::index_sequence_for<A...>{});
}

// The settable `gatewayIp` property, for a page that moves an adapter before signing it in.
void set_gateway_ip(RouterAdapter& adapter, const std::string& address) {
  adapter.setGatewayIp(address);
}

using RA = RouterAdapter;

std::vector<Operation> build_table() {
  return {
      // Session and identity.
      op("authenticate", &RA::authenticate, {"username", "password", "onProgress"}, 2),
      op("isAuthenticated", &RA::isAuthenticated),
      op("logout", &RA::logout),
      op("detectRouter", &RA::detectRouter),
      // Wi-Fi.
      op("getAllWifiNetworks", &RA::getAllWifiNetworks),
      op("getWifiInfo", &RA::getWifiInfo),
      op("changeWifiPassword", &RA::changeWifiPassword, {"password", "band"}, 1),
      op("changeWifiSsid", &RA::changeWifiSsid, {"ssid"}),
      op("setWifiBandEnabled", &RA::setWifiBandEnabled, {"band", "enabled"}),
      op("setSsidHidden", &RA::setSsidHidden, {"band", "hidden"}),
      op("setSsidEnabled", &RA::setSsidEnabled, {"apInstId", "enabled"}),
      op("getWlanAdvanced", &RA::getWlanAdvanced),
      op("setWlanAdvanced", &RA::setWlanAdvanced, {"WlanAdvanced"}),
      op("getWpsConfig", &RA::getWpsConfig),
      op("setWpsEnabled", &RA::setWpsEnabled, {"enabled"}),
      op("startWpsPbc", &RA::startWpsPbc),
      op("generateWpsPin", &RA::generateWpsPin),
      // Devices and LAN.
      op("getConnectedDevices", &RA::getConnectedDevices),
      op("getDhcpLeases", &RA::getDhcpLeases),
      op("getLanIpv4Config", &RA::getLanIpv4Config),
      op("setLanIpv4Config", &RA::setLanIpv4Config, {"LanIpv4Config"}),
      op("getDhcpBindings", &RA::getDhcpBindings),
      op("addDhcpBinding", &RA::addDhcpBinding, {"DhcpBinding"}),
      op("removeDhcpBinding", &RA::removeDhcpBinding, {"mac"}),
      // Line, system and tools.
      op("getDslInfo", &RA::getDslInfo),
      op("getFirmwareInfo", &RA::getFirmwareInfo),
      op("rebootRouter", &RA::rebootRouter),
      op("getIdleTimeout", &RA::getIdleTimeout),
      op("setIdleTimeout", &RA::setIdleTimeout, {"minutes"}),
      op("getSntpConfig", &RA::getSntpConfig),
      op("setSntpConfig", &RA::setSntpConfig, {"SntpConfig"}),
      op("changeAdminPassword", &RA::changeAdminPassword, {"oldPassword", "newPassword"}),
      op("pingHost", &RA::pingHost, {"target", "signal"}, 1),
      op("tracerouteHost", &RA::tracerouteHost, {"target", "signal"}, 1),
      op("backupConfig", &RA::backupConfig),
      // Filters and parental control.
      op("getMacFilter", &RA::getMacFilter),
      op("addMacFilterEntry", &RA::addMacFilterEntry, {"MacFilterEntry"}),
      op("editMacFilterEntry", &RA::editMacFilterEntry, {"mac", "MacFilterEntry"}),
      op("removeMacFilterEntry", &RA::removeMacFilterEntry, {"mac"}),
      op("setMacFilterPolicy", &RA::setMacFilterPolicy, {"band", "policy"}),
      op("getParentalControls", &RA::getParentalControls),
      op("addParentalEntry", &RA::addParentalEntry, {"ParentalEntry"}),
      op("editParentalEntry", &RA::editParentalEntry, {"ParentalEntry"}),
      op("removeParentalEntry", &RA::removeParentalEntry, {"id"}),
      op("addDohBlockRule", &RA::addDohBlockRule, {"targetMac", "label", "extraHosts"}, 1),
      // Network services.
      op("getDnsConfig", &RA::getDnsConfig),
      op("setDnsConfig", &RA::setDnsConfig, {"DnsConfig"}),
      op("getDnsHostMappings", &RA::getDnsHostMappings),
      op("addDnsHostMapping", &RA::addDnsHostMapping, {"mapping"}),
      op("removeDnsHostMapping", &RA::removeDnsHostMapping, {"id"}),
      op("getPortForwardRules", &RA::getPortForwardRules),
      op("addPortForwardRule", &RA::addPortForwardRule, {"PortForwardRule"}),
      op("editPortForwardRule", &RA::editPortForwardRule, {"PortForwardRule"}),
      op("removePortForwardRule", &RA::removePortForwardRule, {"id"}),
      op("getDmzConfig", &RA::getDmzConfig),
      op("setDmzConfig", &RA::setDmzConfig, {"DmzConfig"}),
      op("getUpnpEnabled", &RA::getUpnpEnabled),
      op("setUpnpEnabled", &RA::setUpnpEnabled, {"enabled"}),
      op("getIpv6Enabled", &RA::getIpv6Enabled),
      op("setIpv6Enabled", &RA::setIpv6Enabled, {"enabled"}),
      // The address property.
      op("setGatewayIp", &set_gateway_ip, {"gatewayIp"}),
  };
}

}  // namespace

const std::vector<Operation>& contract_operations() {
  static const std::vector<Operation> table = build_table();
  return table;
}

const Operation* find_operation(std::string_view name) {
  for (const auto& operation : contract_operations()) {
    if (operation.name == name) return &operation;
  }
  return nullptr;
}

}  // namespace quorvel::router
