#pragma once

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

 private:
  struct Statements {
    StatementHandle get;
    StatementHandle set;
    StatementHandle remove;
    StatementHandle keys;
    StatementHandle entries;
  };

  [[noreturn]] void fail(const std::string& operation) const;
  [[nodiscard]] StatementHandle prepare(const char* sql) const;
  void run(const char* sql, const std::string& operation) const;
  void step_to_done(sqlite3_stmt* statement, const std::string& operation) const;

  std::mutex mutex_;
  DatabaseHandle db_;
  Statements statements_;
};

}  // namespace quorvel::store
