#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/core/json.hpp"
#include "host/store/sqlite_handles.hpp"

namespace quorvel::store {

struct StoreOptions {
  // How long a write waits for another process that holds the database's lock.
  std::chrono::milliseconds busy_timeout{2000};
};

// The persistent string-to-string store behind the interface's local storage: one SQLite database
// in WAL mode, every change committed on its own before the call returns. Safe to use from several
// threads. Every failure throws BridgeError (Internal) naming the operation and SQLite's reason.
class StateStore {
 public:
  // Opens (creating when missing) the database file; its folder must exist.
  explicit StateStore(const std::filesystem::path& file, StoreOptions options = {});
  ~StateStore();
  StateStore(const StateStore&) = delete;
  StateStore& operator=(const StateStore&) = delete;

  [[nodiscard]] std::optional<std::string> get(const std::string& key);
  void set(const std::string& key, const std::string& value);
  // Answers whether the key existed.
  bool remove(const std::string& key);
  // In key order.
  [[nodiscard]] std::vector<std::string> keys();
  [[nodiscard]] std::vector<std::pair<std::string, std::string>> entries();

  // The list changes below read, change and write the value in one transaction that holds the
  // database's write lock from the read on, so two pages (or two processes) appending at the same
  // moment both land: neither writes back a copy that misses the other's entry.

  // Appends `entry` to the JSON array stored under `key` (a missing, unreadable or non-array value
  // counts as empty) and keeps the newest `cap` elements.
  void append(const std::string& key, const Json& entry, std::size_t cap);
  // Sets `field` to the text `value`, or deletes it when there is none, in the JSON object stored
  // under `key` (anything but an object counts as empty). A field that already exists keeps its
  // place; a new one goes last. With a `cap`, the first (oldest) fields are dropped until at most
  // `cap` remain.
  void merge(const std::string& key, const std::string& field,
             const std::optional<std::string>& value,
             std::optional<std::size_t> cap = std::nullopt);

 private:
  struct Statements {
    StatementHandle get;
    StatementHandle set;
    StatementHandle remove;
    StatementHandle keys;
    StatementHandle entries;
    StatementHandle begin;
    StatementHandle commit;
    StatementHandle rollback;
  };

  // Runs `change` on the parsed value under `key` and stores what it leaves, in one write
  // transaction. Call with mutex_ held.
  void update(const std::string& key, const std::string& operation,
              const std::function<void(Json&)>& change);

  [[noreturn]] void fail(const std::string& operation) const;
  [[nodiscard]] StatementHandle prepare(const char* sql) const;
  void run(const char* sql, const std::string& operation) const;
  void step_to_done(sqlite3_stmt* statement, const std::string& operation) const;

  std::mutex mutex_;
  DatabaseHandle db_;
  Statements statements_;
};

}  // namespace quorvel::store
