#pragma once

#include <filesystem>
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

 private:
  std::mutex mutex_;
  std::optional<std::filesystem::path> file_;
  StoreOptions options_;
  std::unique_ptr<StateStore> store_;
};

// The process's store at the default location, opened on first use.
StoreService& shared_service();

// `store_get` {key} → text or null, `store_set` {key, value}, `store_remove` {key},
// `store_keys` → [key…] and `store_entries` → {key: value…}; all run as tasks (they touch the
// disk).
void register_store_commands(CommandRegistry& registry, StoreService& service);

}  // namespace quorvel::store
