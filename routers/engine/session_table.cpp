#include "routers/engine/session_table.hpp"

#include <array>
#include <cstdint>
#include <random>

namespace quorvel::router {
namespace {

std::string random_session_id() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device entropy;
  std::string id;
  for (int word = 0; word < 4; ++word) {
    std::uint32_t bits = entropy();
    for (int nibble = 0; nibble < 8; ++nibble, bits >>= 4) id.push_back(kHex[bits & 0xF]);
  }
  return id;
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
