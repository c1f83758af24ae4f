/*
 * Tests the capped list append and the map merge of the state store, then the store commands that
 * reach them through a dispatcher. Append keeps a JSON array of at most cap entries and drops the
 * oldest. Merge sets or deletes one field of a JSON object and drops the oldest field past its
 * cap. Both start from an empty container when the stored value has the wrong shape. The
 * concurrency tests open two stores on one file and check that no write is lost, and the fixture
 * records every key announced by on_change so each change can be matched to one announcement.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "host/core/dispatcher.hpp"
#include "host/store/state_store.hpp"
#include "host/store/store_commands.hpp"
#include "tests/store/temp_folder.hpp"

namespace quorvel::store {
namespace {

using testing::TempFolder;

constexpr const char* kAudit = "brivane:audit-log";
constexpr const char* kAliases = "brivane:device-aliases";

// Parses the stored text, or gives a default Json when the key is absent.
Json stored(StateStore& store, const std::string& key) {
  const auto text = store.get(key);
  return text ? Json::parse(*text) : Json();
}

TEST(CappedAppendTest, KeepsTheNewestEntriesInOrderWithTheirMembersAsGiven) {
  TempFolder folder;
  StateStore store(folder.path() / "state.db");
  // With cap 3 the list never holds more than three entries: after the fourth append it is 2,3,4
  // and after the fifth it is 3,4,5.
  for (int i = 1; i <= 5; ++i) {
    store.append(kAudit, Json{{"action", "mac.add"}, {"target", std::to_string(i)}, {"ts", i}}, 3);
  }
  // Members keep the order the page wrote them in, as the export file shows them.
  EXPECT_EQ(*store.get(kAudit),
            R"([{"action":"mac.add","target":"3","ts":3},{"action":"mac.add","target":"4","ts":4},)"
            R"({"action":"mac.add","target":"5","ts":5}])");
}

TEST(CappedAppendTest, AValueThatIsNoListStartsAFreshOne) {
  // Each prior value is something other than a JSON array. After one append, only the new entry
  // remains, and cap 500 is far too large to trim it.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"missing", std::nullopt},
      {"not JSON", "[{\"ts\":1"},
      {"an object", R"({"ts":1})"},
      {"a text", R"("log")"},
  };
  for (const auto& [name, before] : cases) {
    TempFolder folder;
    StateStore store(folder.path() / "state.db");
    if (before) store.set(kAudit, *before);
    store.append(kAudit, Json{{"action", "reboot"}, {"ts", 7}}, 500);
    EXPECT_EQ(*store.get(kAudit), R"([{"action":"reboot","ts":7}])") << name;
  }
}

TEST(CappedAppendTest, AnImportedLogLongerThanTheCapIsTrimmedOnTheNextAppend) {
  TempFolder folder;
  StateStore store(folder.path() / "state.db");
  Json imported = Json::array();
  // 800 imported entries (ts 0 to 799) plus one more make 801. Cap 500 keeps the last 500, so the
  // first kept entry is ts 301 and the last is ts 800.
  for (int i = 0; i < 800; ++i) imported.push_back(Json{{"action", "reboot"}, {"ts", i}});
  store.set(kAudit, imported.dump());
  store.append(kAudit, Json{{"action", "reboot"}, {"ts", 800}}, 500);
  const Json log = stored(store, kAudit);
  ASSERT_EQ(log.size(), 500u);
  EXPECT_EQ(log.front()["ts"], 301);
  EXPECT_EQ(log.back()["ts"], 800);
}

// Two pages are two connections of one Host, and a second Host on the same file is another
// process; each appends from two threads. Every entry must be in the list afterwards.
TEST(CappedAppendTest, ConcurrentAppendersNeverLoseAnEntry) {
  TempFolder folder;
  // Waits are generous: the test checks that nothing is lost, not how fast the lock passes.
  StateStore first(folder.path() / "state.db", StoreOptions{std::chrono::seconds(30)});
  // Two separate stores on one file, each used by two threads, so the lock is contended both
  // within a store and across stores.
  StateStore second(folder.path() / "state.db", StoreOptions{std::chrono::seconds(30)});
  constexpr int kPerThread = 60;
  std::vector<std::jthread> writers;
  for (int writer = 0; writer < 4; ++writer) {
    writers.emplace_back([&, writer] {
      StateStore& store = writer % 2 == 0 ? first : second;
      for (int i = 0; i < kPerThread; ++i) {
        // The size check below needs kMaxStoreCap to be at least 240 (4 writers times 60), or
        // trimming would drop entries and fail the count.
        store.append(kAudit, Json{{"writer", writer}, {"i", i}}, kMaxStoreCap);
      }
    });
  }
  // Clearing the jthreads joins each one, so every writer has finished before the log is read.
  writers.clear();
  const Json log = stored(first, kAudit);
  ASSERT_EQ(log.size(), 4u * kPerThread);
  // Each writer's entries are all there, in the order that writer made them.
  std::vector<int> next(4, 0);
  for (const auto& entry : log) {
    const int writer = entry["writer"].get<int>();
    EXPECT_EQ(entry["i"].get<int>(), next[writer]++);
  }
}

// The steps in order: a new field goes to the end, an update keeps its field's position, a delete
// drops cc:dd, and deleting an absent field changes nothing. That is why aa:bb still comes before
// ee:ff.
TEST(MapMergeTest, SetsUpdatesInPlaceAndDeletesOneField) {
  TempFolder folder;
  StateStore store(folder.path() / "state.db");
  // A map as earlier releases stored it whole stays readable and keeps its entries.
  store.set(kAliases, R"({"aa:bb":"Phone","cc:dd":"TV"})");
  store.merge(kAliases, "ee:ff", "Laptop");
  store.merge(kAliases, "aa:bb", "Kid's phone");
  store.merge(kAliases, "cc:dd", std::nullopt);
  store.merge(kAliases, "never-there", std::nullopt);
  EXPECT_EQ(*store.get(kAliases), R"({"aa:bb":"Kid's phone","ee:ff":"Laptop"})");
}

TEST(MapMergeTest, OverTheCapTheOldestFieldGoesNotTheNewOne) {
  TempFolder folder;
  StateStore store(folder.path() / "state.db");
  Json full = Json::object();
  for (int i = 0; i < 500; ++i) full["mac" + std::to_string(i)] = "alias";
  store.set(kAliases, full.dump());
  // The map already has 500 fields, so adding a 501st at cap 500 drops the field inserted first,
  // mac0, which leaves mac1 at the front and keeps the new field.
  store.merge(kAliases, "newest", "New", 500);
  const Json aliases = stored(store, kAliases);
  ASSERT_EQ(aliases.size(), 500u);
  EXPECT_FALSE(aliases.contains("mac0"));
  EXPECT_EQ(aliases.begin().key(), "mac1");
  EXPECT_EQ(aliases["newest"], "New");
}

TEST(MapMergeTest, AValueThatIsNoObjectStartsAnEmptyMap) {
  // Covers an array, text that does not parse, and a JSON string. Each is replaced by a map
  // holding only the merged field.
  for (const char* before : {"[1,2]", "not json", "\"x\""}) {
    TempFolder folder;
    StateStore store(folder.path() / "state.db");
    store.set(kAliases, before);
    store.merge(kAliases, "aa:bb", "Phone");
    EXPECT_EQ(*store.get(kAliases), R"({"aa:bb":"Phone"})") << before;
  }
}

TEST(MapMergeTest, ConcurrentMergesOfDifferentFieldsAllLand) {
  TempFolder folder;
  // Waits are generous: the test checks that nothing is lost, not how fast the lock passes.
  StateStore first(folder.path() / "state.db", StoreOptions{std::chrono::seconds(30)});
  StateStore second(folder.path() / "state.db", StoreOptions{std::chrono::seconds(30)});
  std::vector<std::jthread> writers;
  for (int writer = 0; writer < 2; ++writer) {
    writers.emplace_back([&, writer] {
      StateStore& store = writer == 0 ? first : second;
      // 2 writers times 50 distinct fields gives 100, well under cap 500, so a smaller count can
      // only mean a merge was lost.
      for (int i = 0; i < 50; ++i) {
        store.merge(kAliases, std::to_string(writer) + ":" + std::to_string(i), "alias", 500);
      }
    });
  }
  writers.clear();
  EXPECT_EQ(stored(first, kAliases).size(), 100u);
}

class ListCommandsTest : public ::testing::Test {
 protected:
  ListCommandsTest()
      : service_(folder_.path() / "quorvel" / "state.db"), pool_(2), dispatcher_(registry_, pool_) {
    register_store_commands(registry_, service_);
    // The listener locks mutex_ because dispatched commands may run on pool_ threads while the
    // test reads changed().
    service_.on_change([this](const std::string& key) {
      std::lock_guard lock(mutex_);
      changed_.push_back(key);
    });
  }

  Outcome run(std::string_view command, const Json& args) {
    return dispatcher_.dispatch(command, args);
  }
  // Returns a copy taken under the lock, so callers never touch changed_ while the listener writes
  // it.
  std::vector<std::string> changed() {
    std::lock_guard lock(mutex_);
    return changed_;
  }

  TempFolder folder_;
  StoreService service_;
  CommandRegistry registry_;
  WorkerPool pool_;
  Dispatcher dispatcher_;
  std::mutex mutex_;
  std::vector<std::string> changed_;
};

TEST_F(ListCommandsTest, AppendAndMergeChangeTheStoreAndAnnounceTheKey) {
  EXPECT_TRUE(run("store_append",
                  {{"key", kAudit}, {"value", {{"action", "reboot"}, {"ts", 1}}}, {"cap", 500}})
                  .ok);
  EXPECT_TRUE(run("store_merge", {{"key", kAliases}, {"field", "aa:bb"}, {"value", "Phone"}}).ok);
  // Cap 1 drops aa:bb to make room for cc:dd, and the next call deletes cc:dd, which is why the
  // map reads back as {}.
  EXPECT_TRUE(
      run("store_merge", {{"key", kAliases}, {"field", "cc:dd"}, {"value", "TV"}, {"cap", 1}}).ok);
  EXPECT_TRUE(run("store_merge", {{"key", kAliases}, {"field", "cc:dd"}, {"value", nullptr}}).ok);
  EXPECT_TRUE(run("store_set", {{"key", "brivane:theme"}, {"value", "dark"}}).ok);
  EXPECT_TRUE(run("store_remove", {{"key", "brivane:theme"}}).ok);
  // Removing what is not there changes nothing, so nobody is told.
  EXPECT_TRUE(run("store_remove", {{"key", "brivane:theme"}}).ok);

  EXPECT_EQ(run("store_get", {{"key", kAudit}}).payload, R"([{"action":"reboot","ts":1}])");
  EXPECT_EQ(run("store_get", {{"key", kAliases}}).payload, "{}");
  // Six announcements, one per change: the append, three merges, the set and the first remove. The
  // second remove announces nothing.
  EXPECT_EQ(changed(), (std::vector<std::string>{kAudit, kAliases, kAliases, kAliases,
                                                 "brivane:theme", "brivane:theme"}));
}

TEST_F(ListCommandsTest, BadArgumentsAreRefusedAndAnnounceNothing) {
  // Covers a missing or null value, a missing key or field, a non-text merge value, and a cap that
  // is absent, zero, negative or above kMaxStoreCap. Merge may omit its cap, as the test above
  // shows, but append may not.
  const std::pair<std::string, Json> cases[] = {
      {"store_append", {{"key", kAudit}, {"cap", 500}}},
      {"store_append", {{"key", kAudit}, {"value", nullptr}, {"cap", 500}}},
      {"store_append", {{"key", kAudit}, {"value", {{"ts", 1}}}}},
      {"store_append", {{"key", kAudit}, {"value", {{"ts", 1}}}, {"cap", 0}}},
      {"store_append", {{"key", kAudit}, {"value", {{"ts", 1}}}, {"cap", -3}}},
      {"store_append", {{"key", kAudit}, {"value", {{"ts", 1}}}, {"cap", kMaxStoreCap + 1}}},
      {"store_append", {{"value", {{"ts", 1}}}, {"cap", 5}}},
      {"store_merge", {{"key", kAliases}, {"field", "aa"}}},
      {"store_merge", {{"key", kAliases}, {"field", "aa"}, {"value", 5}}},
      {"store_merge", {{"key", kAliases}, {"value", "x"}}},
      {"store_merge", {{"key", kAliases}, {"field", "aa"}, {"value", "x"}, {"cap", 0}}},
  };
  for (const auto& [command, args] : cases) {
    const auto out = run(command, args);
    EXPECT_FALSE(out.ok) << command << " " << args.dump();
    // A refused command carries its error as a string payload.
    EXPECT_TRUE(out.payload.is_string()) << out.payload.dump();
  }
  // Neither building service_ nor any refused command creates the store folder.
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "quorvel"));
  EXPECT_TRUE(changed().empty());
}

}  // namespace
}  // namespace quorvel::store
