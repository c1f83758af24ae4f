// A failing disk must surface as a BridgeError from the store, never as a crash or a lost value.

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "host/core/command_error.hpp"
#include "host/store/state_store.hpp"
#include "host/store/store_commands.hpp"
#include "tests/store/temp_folder.hpp"

namespace quorvel::store {
namespace {

using testing::TempFolder;

// The exit code a child returns when its setup is not allowed, so that the parent skips instead of
// failing. It differs from the other codes the children return (0, 4 and 10 to 12).
constexpr int kChildSkipped = 77;

// Runs `body` in a forked child (so that limits and mounts stay there) and answers its exit code.
int run_in_child(const std::function<int()>& body) {
  // The child is a copy of the whole test process. _exit ends it without running the atexit
  // handlers and static destructors it inherited from the parent.
  const pid_t child = fork();
  if (child == 0) {
    int code = 1;
    try {
      code = body();
    } catch (...) {
      code = 4;
    }
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal maps to 128 plus the signal number, as shells do; SIGKILL (9) gives
  // 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

template <class F>
bool throws_bridge_error(F&& f, std::string* message = nullptr) {
  try {
    f();
  } catch (const BridgeError& e) {
    if (message) *message = e.message();
    // Only a BridgeError of kind Internal counts. Any other kind returns false, and so does no
    // exception at all. Exceptions of other types propagate to the caller.
    return e.kind() == BridgeErrorKind::Internal;
  }
  return false;
}

// A private mount namespace in which `folder` is read-only; false when the system forbids one.
bool make_read_only(const std::filesystem::path& folder) {
  // Plain unshare of the mount namespace needs CAP_SYS_ADMIN. Creating a new user namespace along
  // with it lets an unprivileged user try as well.
  if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  // Making every mount recursively private keeps the bind and remount below from propagating back
  // into the parent's namespace.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  // Bind-mounting the folder onto itself gives it a mount of its own, so the read-only remount
  // affects only that folder.
  if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
  return mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// Another process's connection, running one fixed statement.
bool run_fixed(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  // Succeeds only when the statement finishes in a single step; a statement that yields a row
  // returns SQLITE_ROW and counts as failure.
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return false;
  StatementHandle statement(raw);
  return sqlite3_step(statement.get()) == SQLITE_DONE;
}

TEST(StoreFailureTest, AFolderThatCannotBeCreatedIsAnError) {
  TempFolder folder;
  std::ofstream(folder.path() / "plain-file") << "not a folder";
  // The first path fails because one of its components is a regular file. The second fails because
  // the kernel does not let new folders be created under /proc.
  const std::filesystem::path impossible[] = {
      folder.path() / "plain-file" / "quorvel" / "state.db",
      "/proc/quorvel-store-test/quorvel/state.db",
  };
  for (const auto& file : impossible) {
    StoreService service(file);
    std::string message;
    EXPECT_TRUE(throws_bridge_error([&] { service.store(); }, &message)) << file;
    EXPECT_NE(message.find("create folder"), std::string::npos) << message;
  }
  // A service with no location at all also fails when it is first used.
  StoreService nowhere(std::nullopt);
  EXPECT_TRUE(throws_bridge_error([&] { nowhere.store(); }));
}

TEST(StoreFailureTest, TheStateFolderIsPrivate) {
  TempFolder folder;
  StoreService service(folder.path() / "share" / "quorvel" / "state.db");
  service.store().set("k", "v");
  // Each folder the service had to create carries owner bits only (0700), with nothing for group
  // or others.
  for (const auto& made : {folder.path() / "share", folder.path() / "share" / "quorvel"}) {
    const auto perms = std::filesystem::status(made).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all) << made;
  }
}

TEST(StoreFailureTest, AWriteProtectedFolderIsAnError) {
  if (geteuid() == 0)
    GTEST_SKIP() << "permission bits do not bind root; the read-only mount test covers it";
  TempFolder folder;
  const auto locked = folder.path() / "locked";
  std::filesystem::create_directory(locked);
  // Read and search permission without write: the folder can be entered, but no database file can
  // be created inside it.
  std::filesystem::permissions(
      locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_TRUE(throws_bridge_error([&] {
    StateStore store(locked / "state.db");
    store.set("k", "v");
  }));
}

TEST(StoreFailureTest, AReadOnlyFileSystemIsAnError) {
  TempFolder folder;
  const auto file = folder.path() / "state.db";
  { StateStore(file).set("brivane:lang", "ar"); }

  // The mount namespace and the read-only mount exist only in the child. The parent then reads
  // through its normal mount to check that the earlier value survived.
  const int code = run_in_child([&] {
    if (!make_read_only(folder.path())) return kChildSkipped;
    const bool refused = throws_bridge_error([&] {
      StateStore store(file);
      store.set("brivane:lang", "en");
    });
    return refused ? 0 : 10;
  });
  if (code == kChildSkipped) GTEST_SKIP() << "no private mount namespace here";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(StateStore(file).get("brivane:lang"), "ar");
}

TEST(StoreFailureTest, AFullDiskIsAnErrorAndKeepsWhatWasCommitted) {
  TempFolder folder;
  const auto file = folder.path() / "state.db";
  { StateStore(file).set("brivane:audit-log", "[]"); }

  const int code = run_in_child([&] {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG, as on a full disk
    // The store is opened before the limit is set, so the failure comes from the oversized write
    // and not from opening the file.
    StateStore store(file);
    // The limit is 256 KiB, far below the value written next: 2 << 20 is 2,097,152 bytes.
    const rlimit limit{256 * 1024, 256 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    if (!throws_bridge_error([&] { store.set("brivane:audit-log", std::string(2 << 20, 'x')); })) {
      return 11;
    }
    // After the refused write, the same connection still reads the value that was committed
    // earlier.
    return store.get("brivane:audit-log") == "[]" ? 0 : 12;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(StateStore(file).get("brivane:audit-log"), "[]");
}

TEST(StoreFailureTest, ACorruptDatabaseIsAnErrorUntilItIsReplaced) {
  TempFolder folder;
  const auto file = folder.path() / "state.db";
  {
    std::ofstream out(file, std::ios::binary);
    // 512 copies of a 29-byte sentence make 14,848 bytes with no SQLite header, so opening reports
    // that the file is not a database.
    for (int i = 0; i < 512; ++i) out << "this is not a database file. ";
  }
  StoreService service(file);
  std::string message;
  EXPECT_TRUE(throws_bridge_error([&] { service.store(); }, &message));
  EXPECT_NE(message.find("not a database"), std::string::npos) << message;

  // The service tries again on the next use, so a repaired disk works without a restart.
  std::filesystem::remove(file);
  // The same service object opens a fresh database once the bad file is gone, so the earlier
  // failure is not kept.
  service.store().set("brivane:lang", "en");
  EXPECT_EQ(service.store().get("brivane:lang"), "en");
}

TEST(StoreFailureTest, ALockHeldByAnotherProcessIsAnErrorThenClears) {
  TempFolder folder;
  const auto file = folder.path() / "state.db";
  StateStore store(file, StoreOptions{std::chrono::milliseconds(50)});
  store.set("brivane:theme", "light");

  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  DatabaseHandle other(raw);
  // BEGIN EXCLUSIVE on a second connection holds the database lock, so the store's write finds the
  // file locked and fails.
  ASSERT_TRUE(run_fixed(other.get(), "BEGIN EXCLUSIVE"));
  std::string message;
  EXPECT_TRUE(throws_bridge_error([&] { store.set("brivane:theme", "dark"); }, &message));
  EXPECT_NE(message.find("locked"), std::string::npos) << message;

  // After ROLLBACK releases the lock, the same store object writes normally; the lock error does
  // not stick.
  ASSERT_TRUE(run_fixed(other.get(), "ROLLBACK"));
  store.set("brivane:theme", "dark");
  EXPECT_EQ(store.get("brivane:theme"), "dark");
}

}  // namespace
}  // namespace quorvel::store
