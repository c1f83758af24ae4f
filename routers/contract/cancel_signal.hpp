#pragma once

#include <chrono>
#include <stop_token>

namespace quorvel::router {

// The cancellation signal of pingHost and tracerouteHost. A default-constructed token is the
// "no signal" case: it can never be raised.
using CancelSignal = std::stop_token;

// Sleeps for `duration` unless the signal is raised first; answers true when it was raised
// (before or during the wait). Adapters that poll the router wait with this between polls.
bool sleep_unless_cancelled(const CancelSignal& signal, std::chrono::milliseconds duration);

}  // namespace quorvel::router
