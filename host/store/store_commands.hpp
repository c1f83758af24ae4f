#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "host/core/command_registry.hpp"
#include "host/store/state_store.hpp"

namespace quorvel::store {

// The store as the commands reach it: opened on first use, and opened again on the next use after
// a failure, so that a disk or folder fixed while the console runs is picked up without a restart.
class StoreService {
 public:
  // An empty file means there is nowhere to keep the state; every use then fails.
  explicit StoreService(std::optional<std::filesystem::path> file, StoreOptions options = {});

  // Throws BridgeError when the folder or the database cannot be opened.
  StateStore& store();

  // Called with the key after each change a command made, on the thread that made it; pages that
  // keep a copy of the store learn from it which key to read again. One listener; an empty
  // function removes it.
  using ChangeListener = std::function<void(const std::string& key)>;
  void on_change(ChangeListener listener);
  void changed(const std::string& key);

 private:
  std::mutex mutex_;
  std::mutex listener_mutex_;
  ChangeListener listener_;
  std::optional<std::filesystem::path> file_;
  StoreOptions options_;
  std::unique_ptr<StateStore> store_;
};

// The process's store at the default location, opened on first use.
StoreService& shared_service();

// `store_get` {key} → text or null, `store_set` {key, value}, `store_remove` {key},
// `store_keys` → [key…] and `store_entries` → {key: value…}; all run as tasks (they touch the
// disk). Lists and maps that several pages change are changed in place, entry by entry:
// `store_append` {key, value: any JSON, cap} adds to the JSON array under key and keeps the newest
// `cap`; `store_merge` {key, field, value: text or null, cap?} sets or deletes one field of the
// JSON object under key, dropping its oldest fields beyond `cap`. Every change is announced to the
// service's listener.
// The largest cap a page may ask for: well above every capped list of the interface, and small
// enough that one append never rewrites an unbounded value.
inline constexpr std::size_t kMaxStoreCap = 10000;
void register_store_commands(CommandRegistry& registry, StoreService& service);

}  // namespace quorvel::store
