#include "host/app/host_commands.hpp"

namespace quorvel {

void register_host_commands(CommandRegistry& registry, const LaunchCommand& launch) {
  register_shell_services(registry, launch);

  registry.add("ping", RunMode::Inline, [](const Args&) -> Invocation {
    return [] { return Json("pong"); };
  });
}

}  // namespace quorvel
