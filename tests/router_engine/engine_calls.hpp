/*
 * Drives the router engine through a Dispatcher the way the page does, by building router_open and
 * router_call argument objects, so tests go through the command layer's own argument checks.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/core/dispatcher.hpp"

namespace quorvel::router::testing {

// router_open through the dispatcher, as the page sends it; the session id it answered.
inline std::string open_session(const Dispatcher& dispatcher, const std::string& adapter_id,
                                const std::string& gateway = "192.168.1.1",
                                const std::optional<std::string>& page_id = std::nullopt) {
  Json args = {{"adapterId", adapter_id}, {"gatewayIp", gateway}};
  // pageId is set only when given, so a session opened without one belongs to no page.
  if (page_id) args["pageId"] = *page_id;
  const auto out = dispatcher.dispatch("router_open", args);
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. On failure an
  // empty id is returned, and later calls with it fail as an unknown session.
  EXPECT_TRUE(out.ok) << out.payload.dump();
  return out.ok ? out.payload.get<std::string>() : std::string();
}

// router_call through the dispatcher.
inline Outcome call_operation(const Dispatcher& dispatcher, const std::string& session,
                              const char* op, Json args = Json::array(),
                              const std::optional<std::string>& call_id = std::nullopt) {
  Json request = {{"session", session}, {"op", op}, {"args", std::move(args)}};
  // Only a call that carries a callId can later be targeted by router_cancel.
  if (call_id) request["callId"] = *call_id;
  return dispatcher.dispatch("router_call", request);
}

}  // namespace quorvel::router::testing
