#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

namespace quorvel::router {

class CallTable;

// One call in flight, from the moment its arguments were accepted until it has finished. Its
// signal is raised by `router_cancel` with its call id, or when its session is closed.
class CallTicket {
 public:
  CallTicket(std::shared_ptr<CallTable> table, std::uint64_t key, std::stop_token signal)
      : table_(std::move(table)), key_(key), signal_(std::move(signal)) {}
  ~CallTicket();
  CallTicket(const CallTicket&) = delete;
  CallTicket& operator=(const CallTicket&) = delete;

  [[nodiscard]] const std::stop_token& signal() const { return signal_; }

 private:
  std::shared_ptr<CallTable> table_;
  std::uint64_t key_;
  std::stop_token signal_;
};

class CallTable : public std::enable_shared_from_this<CallTable> {
 public:
  // Throws std::invalid_argument when `call_id` belongs to a call still in flight.
  std::unique_ptr<CallTicket> begin(const std::string& session,
                                    const std::optional<std::string>& call_id);

  // Raises the signal of the call with that id. A cancellation that overtakes its own call on
  // the channel is remembered (a bounded few), and that call then starts cancelled.
  void cancel(const std::string& call_id);

  // Raises the signal of every call of that session.
  void cancel_session(const std::string& session);

 private:
  friend class CallTicket;
  void end(std::uint64_t key);

  struct Entry {
    std::string session;
    std::optional<std::string> call_id;
    std::stop_source stop;
  };

  static constexpr std::size_t kRememberedEarlyCancels = 64;

  std::mutex mutex_;
  std::uint64_t next_key_ = 0;
  std::map<std::uint64_t, Entry> calls_;
  std::deque<std::string> early_cancels_;
};

}  // namespace quorvel::router
