#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "routers/contract/router_adapter.hpp"

namespace quorvel::router {

// The open adapter sessions, by session id. Calls hold their adapter by shared pointer, so
// closing a session while one of its calls is running frees the adapter when that call ends.
//
// Each session belongs to the page that opened it (an empty page id when the opener gave none)
// and remembers when it was last used, so that the sessions of a page that went away without
// closing them (a reload, a crash) can be found and closed: by their page, or by their idle time.
class SessionTable {
 public:
  using Clock = std::chrono::steady_clock;

  // Answers the new session's id: 128 random bits in hex, never reused within a run.
  std::string add(std::shared_ptr<RouterAdapter> adapter, std::string page = {},
                  Clock::time_point now = Clock::now());
  [[nodiscard]] std::shared_ptr<RouterAdapter> find(const std::string& id) const;
  // As find, and counts as a use of the session at `now`.
  std::shared_ptr<RouterAdapter> use(const std::string& id, Clock::time_point now = Clock::now());
  // False when no such session was open.
  bool remove(const std::string& id);
  // Removes every session of that page; answers their ids. An empty page id removes nothing.
  std::vector<std::string> remove_page(const std::string& page);
  // Removes every session last used before `now - idle_limit`; answers their ids.
  std::vector<std::string> remove_idle(Clock::duration idle_limit, Clock::time_point now);
  // Removes every session; answers their ids.
  std::vector<std::string> remove_all();
  [[nodiscard]] std::size_t size() const;

 private:
  struct Entry {
    std::shared_ptr<RouterAdapter> adapter;
    std::string page;
    Clock::time_point last_used;
  };

  mutable std::mutex mutex_;
  std::map<std::string, Entry, std::less<>> sessions_;
};

}  // namespace quorvel::router
