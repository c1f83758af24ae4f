/*
 * Registers the system commands with a registry. Each handler reads its arguments from Args and
 * returns a closure that does the work later. The closure holds by-value copies of those arguments
 * and of the SystemTools, so it keeps no reference to Args or to the tools passed in. Results
 * become Json, and optional text becomes a string or null.
 */
#include "host/system/system_commands.hpp"

#include "host/system/default_gateway.hpp"
#include "host/system/diagnostics.hpp"
#include "host/system/host_probe.hpp"
#include "host/system/neighbour.hpp"
#include "host/system/net_usage.hpp"
#include "host/system/wifi.hpp"

namespace quorvel {
namespace {

Json optional_text(const std::optional<std::string>& text) {
  return text ? Json(*text) : Json(nullptr);
}

}  // namespace

void register_system_commands(CommandRegistry& registry, SystemTools tools) {
  registry.add("host_probe", RunMode::Task, [](const Args& args) -> Invocation {
    auto host = args.required<std::string>("host");
    const auto port = args.required<std::uint16_t>("port");
    // Without timeoutMs the probe uses kDefaultProbeTimeoutMs.
    const auto timeout_ms = args.optional_or<std::uint64_t>("timeoutMs", kDefaultProbeTimeoutMs);
    return [host = std::move(host), port, timeout_ms] {
      return probe_host(host, port, timeout_ms).to_json();
    };
  });

  // Takes no arguments; an absent gateway answers null.
  registry.add("get_default_gateway", RunMode::Inline, [](const Args&) -> Invocation {
    return [] { return optional_text(default_gateway()); };
  });

  // The hardware address of the router (or of the gateway in front of it): part of how the
  // interface recognises the router it saved a password for. Reading it never fails.
  registry.add("system_neighbour_mac", RunMode::Task, [](const Args& args) -> Invocation {
    auto address = args.required<std::string>("address");
    return [address = std::move(address)] { return optional_text(neighbour_mac(address)); };
  });

  registry.add("system_ping", RunMode::Task, [tools](const Args& args) -> Invocation {
    auto host = args.required<std::string>("host");
    // count stays absent when not given and is passed on as-is, leaving any default to
    // system_ping.
    const auto count = args.optional<std::uint64_t>("count");
    return [tools, host = std::move(host), count] { return Json(system_ping(tools, host, count)); };
  });

  registry.add("system_traceroute", RunMode::Task, [tools](const Args& args) -> Invocation {
    auto host = args.required<std::string>("host");
    // maxHops, like count, is passed on absent when not given.
    const auto max_hops = args.optional<std::uint64_t>("maxHops");
    return [tools, host = std::move(host), max_hops] {
      return Json(system_traceroute(tools, host, max_hops));
    };
  });

  registry.add("system_current_ssid", RunMode::Task, [tools](const Args&) -> Invocation {
    return [tools] { return optional_text(current_ssid(tools)); };
  });

  registry.add("system_wifi_reconnect", RunMode::Task, [tools](const Args& args) -> Invocation {
    auto ssid = args.required<std::string>("ssid");
    auto password = args.required<std::string>("password");
    // Both strings are moved into the closure, which holds the password until it runs.
    return [tools, ssid = std::move(ssid), password = std::move(password)] {
      return Json(wifi_reconnect(tools, ssid, password));
    };
  });

  // net_usage runs with its default root, "/".
  registry.add("net_usage", RunMode::Inline,
               [](const Args&) -> Invocation { return [] { return net_usage().to_json(); }; });
}

}  // namespace quorvel
