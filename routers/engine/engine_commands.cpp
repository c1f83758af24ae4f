#include "routers/engine/engine_commands.hpp"

#include "routers/registry/registry_commands.hpp"

namespace quorvel::router {

void register_router_engine_commands(CommandRegistry& registry,
                                     std::shared_ptr<RouterEngine> engine) {
  registry.add("router_open", RunMode::Inline, [engine](const Args& args) -> Invocation {
    auto adapter_id = args.required<std::string>("adapterId");
    auto gateway_ip = args.required<std::string>("gatewayIp");
    // The opening page's id, so the session can be closed with the page (router_close_page).
    auto page_id = args.optional_or<std::string>("pageId", "");
    return [engine, adapter_id, gateway_ip, page_id] {
      return Json(engine->open(adapter_id, gateway_ip, page_id));
    };
  });

  // Arguments, session and operation are checked on the receiving thread; the operation itself
  // runs on the worker pool, so a slow router holds up only its own call.
  registry.add("router_call", RunMode::Task, [engine](const Args& args) -> Invocation {
    const auto session = args.required<std::string>("session");
    const auto op = args.required<std::string>("op");
    const auto call_args = args.optional_or<Json>("args", Json::array());
    const auto call_id = args.optional<std::string>("callId");
    return engine->prepare_call(session, op, call_args, call_id);
  });

  // Inline, so a cancellation never waits behind the very calls it is meant to stop.
  registry.add("router_cancel", RunMode::Inline, [engine](const Args& args) -> Invocation {
    auto call_id = args.required<std::string>("callId");
    return [engine, call_id] {
      engine->cancel(call_id);
      return Json(nullptr);
    };
  });

  registry.add("router_close", RunMode::Inline, [engine](const Args& args) -> Invocation {
    auto session = args.required<std::string>("session");
    return [engine, session] {
      engine->close(session);
      return Json(nullptr);
    };
  });

  // Sent by a page that is going away (reload, close): every session it opened is closed at once
  // and its adapter, with the password it keeps for signing in again, freed.
  registry.add("router_close_page", RunMode::Inline, [engine](const Args& args) -> Invocation {
    auto page_id = args.required<std::string>("pageId");
    return [engine, page_id] { return Json(engine->close_page(page_id)); };
  });

  // The model list and page detection fetch through the same client table as the adapters.
  register_router_registry_commands(registry, engine->context().http);
}

}  // namespace quorvel::router
