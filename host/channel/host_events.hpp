#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

#include "host/core/json.hpp"

namespace quorvel {

// Announcements from the Host to every page that listens, such as a stored key that changed.
// Modules publish without knowing who listens; the command socket forwards each event to its
// pages, which cannot ask for what they do not know has changed.
class HostEvents {
 public:
  using Listener = std::function<void(const Json& event)>;

  // Answers the id that unsubscribe takes.
  std::uint64_t subscribe(Listener listener);
  // Once this returns, the listener is not running and is never called again.
  void unsubscribe(std::uint64_t id);
  void publish(const Json& event);

 private:
  std::mutex mutex_;
  std::uint64_t next_id_ = 1;
  std::map<std::uint64_t, Listener> listeners_;
};

// The process's events, which the store and the command socket share.
HostEvents& host_events();

}  // namespace quorvel
