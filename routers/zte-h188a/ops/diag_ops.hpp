#pragma once

#include <string>

#include "routers/contract/adapter_context.hpp"
#include "routers/contract/cancel_signal.hpp"

namespace quorvel::router::h188a::ops {

// Ping (4 probes) and traceroute (at most 30 hops) run on this computer, not on the router, and
// outside the adapter's queue. A blank target is refused; a signal raised before the start fails
// at once with AbortError "Aborted", and one raised while the tool runs fails the call the same
// way without waiting for the tool (which ends by its own time limit).
std::string pingHost(const HostTools& tools, const std::string& target, const CancelSignal& signal);
std::string tracerouteHost(const HostTools& tools, const std::string& target,
                           const CancelSignal& signal);

}  // namespace quorvel::router::h188a::ops
