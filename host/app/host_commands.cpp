#include "host/app/host_commands.hpp"

#include "host/channel/host_events.hpp"
#include "host/http/http_bridge.hpp"
#include "host/keychain/keychain_commands.hpp"
#include "host/store/store_commands.hpp"
#include "host/system/diagnostics.hpp"
#include "host/system/system_commands.hpp"
#include "routers/engine/engine_commands.hpp"
#include "routers/registry/adapter_factories.hpp"

namespace quorvel {
namespace {

// Adapters share the Host's HTTP client table with `http_request`, and run ping and traceroute
// on this computer through the same tools as `system_ping` and `system_traceroute`; a cancelled
// call (or a closed session) kills the tool at once instead of letting it run to its own limit.
router::AdapterContext router_adapter_context() {
  return router::AdapterContext{
      http::shared_state(),
      router::HostTools{
          [](const std::string& host, unsigned count, std::stop_token stop) {
            return system_ping(SystemTools{}, host, count, std::move(stop));
          },
          [](const std::string& host, unsigned max_hops, std::stop_token stop) {
            return system_traceroute(SystemTools{}, host, max_hops, std::move(stop));
          },
      },
  };
}

}  // namespace

std::function<void()> register_host_commands(CommandRegistry& registry,
                                             const LaunchCommand& launch) {
  register_shell_services(registry, launch);
  // The router engine reaches the same table through http::shared_state().
  http::register_http_commands(registry, http::shared_state());
  store::register_store_commands(registry, store::shared_service());
  // Every open page keeps a copy of the store; each change is announced so that the others read
  // the key again instead of writing back a copy that lacks it.
  store::shared_service().on_change([](const std::string& key) {
    host_events().publish(Json{{"event", "store_changed"}, {"key", key}});
  });
  register_system_commands(registry);
  register_keychain_commands(registry);
  auto engine = std::make_shared<router::RouterEngine>(router::builtin_adapter_factories(),
                                                       router_adapter_context());
  router::register_router_engine_commands(registry, engine);

  registry.add("ping", RunMode::Inline,
               [](const Args&) -> Invocation { return [] { return Json("pong"); }; });

  return [engine] { engine->close_all(); };
}

}  // namespace quorvel
