#include "host/store/state_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "host/core/command_error.hpp"
#include "host/core/log.hpp"

namespace quorvel::store {
namespace {

// Fixed statements only: keys and values always travel as bound parameters.
constexpr const char* kEnableWal = "PRAGMA journal_mode=WAL";
// A committed change must survive a power cut as well as a crash; writes are few and small.
constexpr const char* kSynchronousFull = "PRAGMA synchronous=FULL";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries ("
    "key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";
constexpr const char* kSelectValue = "SELECT value FROM entries WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO entries (key, value) VALUES (?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM entries WHERE key = ?1";
constexpr const char* kSelectKeys = "SELECT key FROM entries ORDER BY key";
constexpr const char* kSelectEntries = "SELECT key, value FROM entries ORDER BY key";
// IMMEDIATE takes the write lock before the read, so no other writer slips in between.
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";

std::string column_text(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int bytes = sqlite3_column_bytes(statement, column);
  return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

void bind_text(sqlite3_stmt* statement, int index, const std::string& text) {
  // SQLITE_TRANSIENT: SQLite copies the text, so the caller's string may go away.
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The file holds the router aliases and the audit log of one user: it is made (or narrowed to)
// owner-only before SQLite opens it, whatever the umask or the folder's age. SQLite gives the
// -wal and -shm files it creates beside it the database file's own mode, so they follow.
void make_private_file(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // A file that cannot be opened here is left for SQLite, which says why in its own words.
  if (fd < 0) return;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && (info.st_mode & 077) != 0) ::fchmod(fd, 0600);
  ::close(fd);
  // Files left over from a run before this one may be wider; narrow them too.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string side = file.string() + suffix;
    if (::stat(side.c_str(), &info) == 0 && (info.st_mode & 077) != 0) ::chmod(side.c_str(), 0600);
  }
}

}  // namespace

StateStore::StateStore(const std::filesystem::path& file, StoreOptions options) {
  const std::string opening = "open " + file.string();
  make_private_file(file);
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  db_.reset(raw);  // a failed open still hands back a handle that must be closed
  if (rc != SQLITE_OK) fail(opening);
  sqlite3_extended_result_codes(db_.get(), 1);
  sqlite3_busy_timeout(db_.get(), static_cast<int>(options.busy_timeout.count()));

  {
    auto wal = prepare(kEnableWal);
    if (!wal || sqlite3_step(wal.get()) != SQLITE_ROW) fail(opening);
    const std::string mode = column_text(wal.get(), 0);
    if (mode != "wal") log::warn("store: " + file.string() + " runs in journal mode " + mode);
  }
  run(kSynchronousFull, opening);
  run(kCreateTable, opening);

  statements_.get = prepare(kSelectValue);
  statements_.set = prepare(kUpsert);
  statements_.remove = prepare(kDelete);
  statements_.keys = prepare(kSelectKeys);
  statements_.entries = prepare(kSelectEntries);
  statements_.begin = prepare(kBegin);
  statements_.commit = prepare(kCommit);
  statements_.rollback = prepare(kRollback);
  if (!statements_.get || !statements_.set || !statements_.remove || !statements_.keys ||
      !statements_.entries || !statements_.begin || !statements_.commit || !statements_.rollback) {
    fail(opening);
  }
}

StateStore::~StateStore() = default;

void StateStore::fail(const std::string& operation) const {
  const char* reason = db_ ? sqlite3_errmsg(db_.get()) : "out of memory";
  throw BridgeError(BridgeErrorKind::Internal, "store: " + operation + ": " + reason);
}

StatementHandle StateStore::prepare(const char* sql) const {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return StatementHandle(raw);
}

void StateStore::run(const char* sql, const std::string& operation) const {
  auto statement = prepare(sql);
  if (!statement) fail(operation);
  step_to_done(statement.get(), operation);
}

void StateStore::step_to_done(sqlite3_stmt* statement, const std::string& operation) const {
  int rc = SQLITE_ROW;
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) fail(operation);
}

std::optional<std::string> StateStore::get(const std::string& key) {
  std::lock_guard lock(mutex_);
  StatementUse use(statements_.get.get());
  bind_text(use.get(), 1, key);
  const int rc = sqlite3_step(use.get());
  if (rc == SQLITE_ROW) return column_text(use.get(), 0);
  if (rc != SQLITE_DONE) fail("read \"" + key + "\"");
  return std::nullopt;
}

void StateStore::set(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  StatementUse use(statements_.set.get());
  bind_text(use.get(), 1, key);
  bind_text(use.get(), 2, value);
  step_to_done(use.get(), "write \"" + key + "\"");
}

bool StateStore::remove(const std::string& key) {
  std::lock_guard lock(mutex_);
  StatementUse use(statements_.remove.get());
  bind_text(use.get(), 1, key);
  step_to_done(use.get(), "remove \"" + key + "\"");
  return sqlite3_changes(db_.get()) > 0;
}

std::vector<std::string> StateStore::keys() {
  std::lock_guard lock(mutex_);
  StatementUse use(statements_.keys.get());
  std::vector<std::string> out;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) out.push_back(column_text(use.get(), 0));
  if (rc != SQLITE_DONE) fail("list keys");
  return out;
}

std::vector<std::pair<std::string, std::string>> StateStore::entries() {
  std::lock_guard lock(mutex_);
  StatementUse use(statements_.entries.get());
  std::vector<std::pair<std::string, std::string>> out;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {
    out.emplace_back(column_text(use.get(), 0), column_text(use.get(), 1));
  }
  if (rc != SQLITE_DONE) fail("list entries");
  return out;
}

void StateStore::update(const std::string& key, const std::string& operation,
                        const std::function<void(Json&)>& change) {
  {
    StatementUse begin(statements_.begin.get());
    step_to_done(begin.get(), operation);
  }
  try {
    Json value;
    {
      StatementUse read(statements_.get.get());
      bind_text(read.get(), 1, key);
      const int rc = sqlite3_step(read.get());
      if (rc == SQLITE_ROW) {
        value = Json::parse(column_text(read.get(), 0), nullptr, false);
      } else if (rc != SQLITE_DONE) {
        fail(operation);
      }
    }
    change(value);
    // Texts that are not valid UTF-8 (written by an older release) are kept readable, not fatal.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    {
      StatementUse write(statements_.set.get());
      bind_text(write.get(), 1, key);
      bind_text(write.get(), 2, text);
      step_to_done(write.get(), operation);
    }
    StatementUse commit(statements_.commit.get());
    step_to_done(commit.get(), operation);
  } catch (...) {
    // A failed step may already have ended the transaction; a second ROLLBACK then fails
    // harmlessly.
    StatementUse rollback(statements_.rollback.get());
    (void)sqlite3_step(rollback.get());
    throw;
  }
}

void StateStore::append(const std::string& key, const Json& entry, std::size_t cap) {
  std::lock_guard lock(mutex_);
  update(key, "append to \"" + key + "\"", [&](Json& value) {
    if (!value.is_array()) value = Json::array();
    value.push_back(entry);
    if (value.size() > cap) {
      const auto excess = static_cast<std::ptrdiff_t>(value.size() - cap);
      value.erase(value.begin(), value.begin() + excess);
    }
  });
}

void StateStore::merge(const std::string& key, const std::string& field,
                       const std::optional<std::string>& text, std::optional<std::size_t> cap) {
  std::lock_guard lock(mutex_);
  update(key, "change \"" + field + "\" in \"" + key + "\"", [&](Json& value) {
    if (!value.is_object()) value = Json::object();
    if (text) {
      value[field] = *text;
    } else {
      value.erase(field);
    }
    if (cap && value.size() > *cap) {
      const auto excess = static_cast<std::ptrdiff_t>(value.size() - *cap);
      value.erase(value.begin(), std::next(value.begin(), excess));
    }
  });
}

}  // namespace quorvel::store
