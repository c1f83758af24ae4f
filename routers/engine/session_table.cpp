/*
 * Keeps the open adapter sessions in a map keyed by random hex ids, each entry holding the
 * adapter, the page that opened it and the time it was last used. Every method locks one shared
 * mutex for its whole work, so calls from different threads see a consistent map. The remove
 * methods answer the ids they dropped, so a caller can follow up on those sessions once the lock
 * is gone.
 */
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

std::string SessionTable::add(std::shared_ptr<RouterAdapter> adapter, std::string page,
                              Clock::time_point now) {
  std::lock_guard lock(mutex_);
  std::string id;
  // Redraws on a collision, so an id is never given to two sessions open at the same time.
  do {
    id = random_session_id();
  } while (sessions_.contains(id));
  sessions_.emplace(id, Entry{std::move(adapter), std::move(page), now});
  return id;
}

std::shared_ptr<RouterAdapter> SessionTable::find(const std::string& id) const {
  std::lock_guard lock(mutex_);
  const auto it = sessions_.find(id);
  return it == sessions_.end() ? nullptr : it->second.adapter;
}

std::shared_ptr<RouterAdapter> SessionTable::use(const std::string& id, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  const auto it = sessions_.find(id);
  if (it == sessions_.end()) return nullptr;
  // std::max stops the stamp from moving backwards when an earlier `now` arrives late: a use at
  // t=10 after one at t=12 leaves 12.
  it->second.last_used = std::max(it->second.last_used, now);
  return it->second.adapter;
}

bool SessionTable::remove(const std::string& id) {
  std::lock_guard lock(mutex_);
  return sessions_.erase(id) > 0;
}

std::vector<std::string> SessionTable::remove_page(const std::string& page) {
  std::vector<std::string> removed;
  // Sessions opened without a page all carry the empty id, so matching it would close every one of
  // them; it is refused before the lock is taken.
  if (page.empty()) return removed;
  std::lock_guard lock(mutex_);
  std::erase_if(sessions_, [&](const auto& item) {
    if (item.second.page != page) return false;
    removed.push_back(item.first);
    return true;
  });
  return removed;
}

std::vector<std::string> SessionTable::remove_idle(Clock::duration idle_limit,
                                                   Clock::time_point now) {
  std::vector<std::string> removed;
  std::lock_guard lock(mutex_);
  std::erase_if(sessions_, [&](const auto& item) {
    // The comparison is strict: with a 30-minute limit, a session last used exactly 30 minutes
    // before `now` survives this sweep.
    if (now - item.second.last_used <= idle_limit) return false;
    removed.push_back(item.first);
    return true;
  });
  return removed;
}

std::vector<std::string> SessionTable::remove_all() {
  std::vector<std::string> removed;
  std::lock_guard lock(mutex_);
  // Ids are gathered before clear(), so the caller still learns which sessions went.
  for (const auto& item : sessions_) removed.push_back(item.first);
  sessions_.clear();
  return removed;
}

std::size_t SessionTable::size() const {
  std::lock_guard lock(mutex_);
  return sessions_.size();
}

}  // namespace quorvel::router
