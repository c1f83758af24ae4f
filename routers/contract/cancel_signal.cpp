#include "routers/contract/cancel_signal.hpp"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace quorvel::router {

bool sleep_unless_cancelled(const CancelSignal& signal, std::chrono::milliseconds duration) {
  if (signal.stop_requested()) return true;
  if (!signal.stop_possible()) {
    std::this_thread::sleep_for(duration);
    return false;
  }
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  // The predicate is the stop request itself: only a raised signal ends the wait early.
  return wake.wait_for(lock, signal, duration, [] { return false; }) || signal.stop_requested();
}

}  // namespace quorvel::router
