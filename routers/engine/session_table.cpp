#include "routers/engine/session_table.hpp"

#include "routers/common/digest.hpp"
#include "routers/common/secure_random.hpp"

namespace quorvel::router {
namespace {

// 128 random bits as 32 lower-case hex digits.
std::string random_session_id() {
  return to_hex(secure_random_bytes(16));
}

}  // namespace

std::string SessionTable::add(std::shared_ptr<RouterAdapter> adapter) {
  std::lock_guard lock(mutex_);
  std::string id;
  do {
    id = random_session_id();
  } while (sessions_.contains(id));
  sessions_.emplace(id, std::move(adapter));
  return id;
}

std::shared_ptr<RouterAdapter> SessionTable::find(const std::string& id) const {
  std::lock_guard lock(mutex_);
  const auto it = sessions_.find(id);
  return it == sessions_.end() ? nullptr : it->second;
}

bool SessionTable::remove(const std::string& id) {
  std::lock_guard lock(mutex_);
  return sessions_.erase(id) > 0;
}

}  // namespace quorvel::router
