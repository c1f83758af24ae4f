#include "routers/registry/registry_commands.hpp"

#include "routers/registry/adapter_table.hpp"
#include "routers/registry/router_detection.hpp"

namespace quorvel::router {

void register_router_registry_commands(CommandRegistry& registry, http::HttpState& http) {
  registry.add("router_models", RunMode::Inline,
               [](const Args&) -> Invocation { return [] { return adapter_rows_json(); }; });

  // Up to six page fetches with their time limits: a worker waits for them, not the receiver.
  registry.add("router_probe_page", RunMode::Task, [&http](const Args& args) -> Invocation {
    auto host = args.required<std::string>("host");
    return [&http, host] {
      return probe_result_json(probe_router_page(http, ProbeOrigins::for_host(host)));
    };
  });
}

}  // namespace quorvel::router
