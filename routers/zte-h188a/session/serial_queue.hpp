#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <type_traits>

namespace quorvel::router::h188a {

// Runs operations one at a time in the order they arrive. The router keeps one page token per
// session and each menu page replaces it, so two operations interleaving their requests would
// each post with the other's token. An operation's failure releases the queue like a success.
class SerialQueue {
 public:
  template <class F>
  auto run(F&& operation) -> std::invoke_result_t<F&> {
    Turn turn(*this);
    return operation();
  }

  // Operations running or waiting; for diagnosis.
  [[nodiscard]] std::size_t pending() const;

 private:
  class Turn {
   public:
    explicit Turn(SerialQueue& queue);
    ~Turn();
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

   private:
    SerialQueue& queue_;
  };

  mutable std::mutex mutex_;
  std::condition_variable turn_changed_;
  std::uint64_t next_ticket_ = 0;
  std::uint64_t now_serving_ = 0;
};

}  // namespace quorvel::router::h188a
