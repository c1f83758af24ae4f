#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "routers/contract/router_adapter.hpp"

namespace quorvel::router {

// The open adapter sessions, by session id. Calls hold their adapter by shared pointer, so
// closing a session while one of its calls is running frees the adapter when that call ends.
class SessionTable {
 public:
  // Answers the new session's id: 128 random bits in hex, never reused within a run.
  std::string add(std::shared_ptr<RouterAdapter> adapter);
  [[nodiscard]] std::shared_ptr<RouterAdapter> find(const std::string& id) const;
  // False when no such session was open.
  bool remove(const std::string& id);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<RouterAdapter>, std::less<>> sessions_;
};

}  // namespace quorvel::router
