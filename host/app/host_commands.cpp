#include "host/app/host_commands.hpp"

#include "host/http/http_bridge.hpp"
#include "host/store/store_commands.hpp"

namespace quorvel {

void register_host_commands(CommandRegistry& registry, const LaunchCommand& launch) {
  register_shell_services(registry, launch);
  // The router engine reaches the same table through http::shared_state().
  http::register_http_commands(registry, http::shared_state());
  store::register_store_commands(registry, store::shared_service());

  registry.add("ping", RunMode::Inline, [](const Args&) -> Invocation {
    return [] { return Json("pong"); };
  });
}

}  // namespace quorvel
