/*
 * Tracks the router calls in flight so that one call, or every call of a session, can be
 * cancelled. begin records an entry with its own stop source and returns a ticket that holds the
 * matching token. Destroying the ticket removes the entry. Cancellations that arrive before their
 * call are kept in a short queue.
 */
#include "routers/engine/call_table.hpp"

#include <algorithm>
#include <stdexcept>

namespace quorvel::router {

CallTicket::~CallTicket() {
  table_->end(key_);
}

std::unique_ptr<CallTicket> CallTable::begin(const std::string& session,
                                             const std::optional<std::string>& call_id) {
  std::lock_guard lock(mutex_);
  Entry entry{session, call_id, {}};
  if (call_id) {
    // Duplicate ids are refused only while the earlier call is still in the table; once its ticket
    // is destroyed, the id can be reused.
    const bool in_flight = std::any_of(calls_.begin(), calls_.end(), [&](const auto& item) {
      return item.second.call_id == call_id;
    });
    if (in_flight) throw std::invalid_argument("call id \"" + *call_id + "\" is already in flight");
    const auto early = std::find(early_cancels_.begin(), early_cancels_.end(), *call_id);
    if (early != early_cancels_.end()) {
      // A remembered early cancellation is consumed by the first call that carries its id, and
      // that call starts with its signal already raised.
      early_cancels_.erase(early);
      entry.stop.request_stop();
    }
  }
  const auto key = next_key_++;
  auto signal = entry.stop.get_token();
  calls_.emplace(key, std::move(entry));
  // shared_from_this requires the table to be owned by a shared_ptr; the ticket's copy keeps the
  // table alive until its destructor calls end.
  return std::make_unique<CallTicket>(shared_from_this(), key, std::move(signal));
}

void CallTable::cancel(const std::string& call_id) {
  std::lock_guard lock(mutex_);
  for (auto& [key, entry] : calls_) {
    if (entry.call_id == call_id) {
      entry.stop.request_stop();
      return;
    }
  }
  // The same id cancelled twice before its call arrives is remembered once.
  if (std::find(early_cancels_.begin(), early_cancels_.end(), call_id) != early_cancels_.end()) {
    return;
  }
  early_cancels_.push_back(call_id);
  // At most 64 are kept: the 65th pushes out the oldest, so that call would then start
  // uncancelled.
  if (early_cancels_.size() > kRememberedEarlyCancels) early_cancels_.pop_front();
}

void CallTable::cancel_session(const std::string& session) {
  std::lock_guard lock(mutex_);
  for (auto& [key, entry] : calls_) {
    if (entry.session == session) entry.stop.request_stop();
  }
}

void CallTable::end(std::uint64_t key) {
  std::lock_guard lock(mutex_);
  calls_.erase(key);
}

}  // namespace quorvel::router
