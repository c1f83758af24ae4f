#include "host/channel/host_events.hpp"

namespace quorvel {

std::uint64_t HostEvents::subscribe(Listener listener) {
  std::lock_guard lock(mutex_);
  const std::uint64_t id = next_id_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void HostEvents::unsubscribe(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  listeners_.erase(id);
}

void HostEvents::publish(const Json& event) {
  // Held while the listeners run, which is what lets unsubscribe promise no later call. Events
  // are rare (a stored key changed) and each listener only queues or sends a few bytes.
  std::lock_guard lock(mutex_);
  for (const auto& [id, listener] : listeners_) listener(event);
}

HostEvents& host_events() {
  static HostEvents events;
  return events;
}

}  // namespace quorvel
