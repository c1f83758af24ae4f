/*
 * Tests the StateStore key-value layer on its own: exact round trips of awkward values, owner-only
 * file permissions, removal, ordered listing, persistence across reopening, write-ahead-log mode,
 * concurrent writers in one process, and durability when a writing process is killed. Each test
 * uses a fresh TempFolder, so no database file carries over between tests. POSIX calls (umask,
 * stat, chmod, fork, pipe, kill) drive the permission and crash checks.
 */
#include "host/store/state_store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "host/core/command_error.hpp"
#include "tests/store/temp_folder.hpp"

namespace quorvel::store {
namespace {

using testing::TempFolder;

TEST(StateStoreTest, ReadsWhatWasWrittenAndOverwrites) {
  TempFolder folder;
  StateStore store(folder.path() / "state.db");
  EXPECT_EQ(store.get("brivane:theme"), std::nullopt);

  store.set("brivane:theme", "dark");
  EXPECT_EQ(store.get("brivane:theme"), "dark");
  store.set("brivane:theme", "light");
  EXPECT_EQ(store.get("brivane:theme"), "light");

  // Values are kept byte for byte: quotes, NUL bytes, non-ASCII text, SQL-looking text, empty.
  const std::string awkward[] = {R"([{"ts":1,"action":"mac.add"}])", std::string("a\0b", 3),
                                 "وي — ⌘K", "'); DROP TABLE entries; --", ""};
  for (const auto& value : awkward) {
    // Each value also serves as its own key, so keys must round-trip byte for byte too, including
    // the empty string and the embedded NUL.
    store.set(value, value);
    EXPECT_EQ(store.get(value), value);
  }
  // The theme is unchanged, so none of the awkward keys, the SQL-looking one included, touched
  // another row.
  EXPECT_EQ(store.get("brivane:theme"), "light");
}

// The folder already exists (as a user's data folder usually does) and the umask is the common
// permissive one: the database and its write-ahead files are still readable by their owner only.
TEST(StateStoreTest, FilesAreOwnerOnlyInAFolderThatAlreadyExisted) {
  TempFolder folder;
  // Umask 022 would leave new files at 0644, so reading 0600 shows the store narrows the
  // permissions itself.
  const mode_t previous = ::umask(022);
  const auto file = folder.path() / "state.db";
  {
    StateStore store(file);
    store.set("brivane:theme", "dark");
    // After one write in WAL mode, the -wal and -shm files exist beside the database, and each one
    // is checked.
    for (const char* name : {"state.db", "state.db-wal", "state.db-shm"}) {
      struct stat info {};
      ASSERT_EQ(::stat((folder.path() / name).c_str(), &info), 0) << name;
      EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
  }
  // A file left readable by an older run is narrowed when it is opened again.
  ::chmod(file.c_str(), 0644);
  StateStore reopened(file);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(reopened.get("brivane:theme"), "dark");
  ::umask(previous);
}

TEST(StateStoreTest, RemoveForgetsTheKeyAndSaysWhetherItWasThere) {
  TempFolder folder;
  StateStore store(folder.path() / "state.db");
  store.set("brivane:section", "wifi");
  EXPECT_TRUE(store.remove("brivane:section"));
  EXPECT_EQ(store.get("brivane:section"), std::nullopt);
  EXPECT_FALSE(store.remove("brivane:section"));
}

TEST(StateStoreTest, ListsKeysAndEntriesInKeyOrder) {
  TempFolder folder;
  StateStore store(folder.path() / "state.db");
  EXPECT_TRUE(store.keys().empty());
  store.set("zeph.dataUsage.plan", R"({"quotaGb":100,"resetDay":1})");
  store.set("brivane:lang", "ar");
  store.set("brivane:isp", "we");
  store.remove("brivane:isp");

  // Keys come back sorted, and the removed brivane:isp is absent.
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"brivane:lang", "zeph.dataUsage.plan"}));
  using Entry = std::pair<std::string, std::string>;
  EXPECT_EQ(store.entries(),
            (std::vector<Entry>{{"brivane:lang", "ar"},
                                {"zeph.dataUsage.plan", R"({"quotaGb":100,"resetDay":1})"}}));
}

TEST(StateStoreTest, EverythingSurvivesClosingAndReopening) {
  TempFolder folder;
  const auto file = folder.path() / "state.db";
  {
    StateStore store(file);
    store.set("brivane:last-host", "192.168.1.1");
    store.set("brivane:onboarded", "1");
    store.set("brivane:section", "dsl");
    store.remove("brivane:section");
  }
  StateStore reopened(file);
  EXPECT_EQ(reopened.get("brivane:last-host"), "192.168.1.1");
  EXPECT_EQ(reopened.get("brivane:onboarded"), "1");
  EXPECT_EQ(reopened.get("brivane:section"), std::nullopt);
  // Only the two keys that were not removed are still there after reopening.
  EXPECT_EQ(reopened.keys().size(), 2u);
}

TEST(StateStoreTest, RunsInWriteAheadLogMode) {
  TempFolder folder;
  const auto file = folder.path() / "state.db";
  StateStore store(file);
  store.set("k", "v");
  // The -wal file appearing after a write shows the database was opened in write-ahead-log mode.
  EXPECT_TRUE(std::filesystem::exists(file.string() + "-wal"));
}

TEST(StateStoreTest, ConcurrentWritersAllLand) {
  TempFolder folder;
  StateStore store(folder.path() / "state.db");
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    // 4 threads times 25 distinct keys make 100. The read of k0-0 interleaves reads with the
    // writes and may find nothing yet, so its result is ignored.
    writers.emplace_back([&store, t] {
      for (int i = 0; i < 25; ++i) {
        store.set("k" + std::to_string(t) + "-" + std::to_string(i), std::to_string(i));
        (void)store.get("k0-0");
      }
    });
  }
  for (auto& w : writers) w.join();
  EXPECT_EQ(store.keys().size(), 100u);
  EXPECT_EQ(store.get("k3-24"), "24");
}

// A child process commits values, then is killed while it keeps writing a large value; the parent
// must find every committed value and either no trace or a whole copy of the interrupted one.
TEST(StateStoreTest, AProcessKilledMidWriteLosesNothingCommitted) {
  TempFolder folder;
  const auto file = folder.path() / "state.db";
  constexpr int kCommitted = 50;
  // Each big write is 4u << 20 bytes, that is 4 MiB.
  const std::size_t big_size = 4u << 20;

  // The file is shared across rounds, so each round checks the keys committed in every earlier
  // round as well as its own.
  for (int round = 0; round < 3; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit or the kill, so the test framework's teardown never runs
    // in it. Exit code 3 on an exception makes the WIFSIGNALED check fail.
    if (child == 0) {
      close(ready[0]);
      try {
        StateStore store(file);
        for (int i = 0; i < kCommitted; ++i) {
          store.set("r" + std::to_string(round) + "-" + std::to_string(i),
                    "value " + std::to_string(i));
        }
        const char byte = 'x';
        // The byte is sent only after all 50 commits, so the parent's kill always lands after
        // them.
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        // The fill letter cycles a to z, so consecutive big values differ, and a mix of two writes
        // would show up as more than one letter.
        for (char fill = 'a';; fill = fill == 'z' ? 'a' : static_cast<char>(fill + 1)) {
          store.set("big", std::string(big_size, fill));
        }
      } catch (...) {
        _exit(3);
      }
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child failed before committing";
    close(ready[0]);
    // Waits 5, 25 and 45 ms across the three rounds, so the kill lands at different points of the
    // big writes.
    usleep(static_cast<useconds_t>(5000 + round * 20000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << status;

    StateStore reopened(file);
    for (int r = 0; r <= round; ++r) {
      for (int i = 0; i < kCommitted; ++i) {
        EXPECT_EQ(reopened.get("r" + std::to_string(r) + "-" + std::to_string(i)),
                  "value " + std::to_string(i));
      }
    }
    // The big value may be missing, but if present it must be the full 4 MiB of one repeated
    // letter.
    if (auto big = reopened.get("big")) {
      ASSERT_EQ(big->size(), big_size);
      EXPECT_EQ(big->find_first_not_of((*big)[0]), std::string::npos) << "a torn value was read";
    }
  }
}

}  // namespace
}  // namespace quorvel::store
