/*
 * A ticket lock: each Turn takes the next ticket and waits for now_serving_ to reach it. Its
 * destructor, which also runs when the operation throws, advances now_serving_ and wakes every
 * waiter so that the next ticket's holder proceeds.
 */
#include "routers/zte-h188a/session/serial_queue.hpp"

namespace quorvel::router::h188a {

SerialQueue::Turn::Turn(SerialQueue& queue) : queue_(queue) {
  std::unique_lock lock(queue_.mutex_);
  const std::uint64_t ticket = queue_.next_ticket_++;
  queue_.turn_changed_.wait(lock, [&] { return queue_.now_serving_ == ticket; });
}

SerialQueue::Turn::~Turn() {
  {
    std::lock_guard lock(queue_.mutex_);
    ++queue_.now_serving_;
  }
  queue_.turn_changed_.notify_all();
}

std::size_t SerialQueue::pending() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(next_ticket_ - now_serving_);
}

}  // namespace quorvel::router::h188a
