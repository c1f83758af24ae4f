#pragma once

#include <utility>

#include "routers/family/family_adapter.hpp"
#include "routers/registry/adapter_descriptor.hpp"
#include "routers/zte-h188a/session/h188a_session.hpp"

namespace quorvel::router::h188a {

// The registry identifier of the ZTE ZXHN H188A V6.0.
inline constexpr const char* kAdapterId = "zte-h188a-v6";

// The ZTE ZXHN H188A V6.0 (WE's VDSL gateway). The router keeps one page token per session and
// answers one admin request at a time, so every data operation runs in the session's serial
// queue, signing in again once (for all waiting callers) when it meets an expired session.
struct H188aFamily : FamilyDefaults {
  using Session = H188aSession;

  static const FamilyOperations<H188aSession>& operations();

  template <class Run>
  static decltype(auto) run(H188aSession& session, OperationId id, Run&& operation) {
    switch (id) {
      // Sign-in has its own chain and identity needs no session; ping and traceroute run on this
      // computer and would hold the router's queue for minutes.
      case OperationId::authenticate:
      case OperationId::isAuthenticated:
      case OperationId::logout:
      case OperationId::detectRouter:
      case OperationId::pingHost:
      case OperationId::tracerouteHost:
        return std::forward<Run>(operation)();
      default:
        return session.queued(operation);
    }
  }
};

using H188aAdapter = FamilyAdapter<H188aFamily>;

// The registry row: labels, landing-page fingerprint and factory.
AdapterDescriptor descriptor();

}  // namespace quorvel::router::h188a
