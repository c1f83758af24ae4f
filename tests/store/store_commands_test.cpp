/*
 * Runs the store commands end to end through a Dispatcher. The fixture points a StoreService at a
 * state file inside a temporary folder, registers the store commands in a registry and sends each
 * command through the dispatcher and its worker pool, then checks the ok flag and payload of the
 * answer. The tests cover the set, get, list and remove round trip, argument refusals that leave
 * the disk untouched, and disk failures reported as an Internal error record. They also check how
 * default_state_file picks its location from XDG_DATA_HOME or HOME.
 */
#include "host/store/store_commands.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "host/core/dispatcher.hpp"
#include "host/store/store_location.hpp"
#include "tests/store/temp_folder.hpp"

namespace quorvel::store {
namespace {

using testing::TempFolder;

class StoreCommandsTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so folder_ exists before service_ takes a path under
  // it, and registry_ and pool_ exist before dispatcher_ binds to them. Building the service does
  // not create the quorvel folder; the bad-argument test checks that the folder is still absent
  // afterwards.
  StoreCommandsTest()
      : service_(folder_.path() / "quorvel" / "state.db"), pool_(2), dispatcher_(registry_, pool_) {
    register_store_commands(registry_, service_);
  }

  // A failed outcome is recorded as a non-fatal expectation naming the command and its payload.
  // The payload is still returned, so the test goes on and reports later checks too.
  Json ok(std::string_view command, const Json& args = Json::object()) {
    const auto out = dispatcher_.dispatch(command, args);
    EXPECT_TRUE(out.ok) << command << ": " << out.payload.dump();
    return out.payload;
  }

  TempFolder folder_;
  StoreService service_;
  CommandRegistry registry_;
  WorkerPool pool_;
  Dispatcher dispatcher_;
};

TEST_F(StoreCommandsTest, CommandsReadWriteListAndRemove) {
  // A key that was never stored reads back as JSON null, and an empty store lists as an empty
  // object rather than null.
  EXPECT_TRUE(ok("store_get", {{"key", "brivane:lang"}}).is_null());
  EXPECT_EQ(ok("store_entries"), Json::object());

  ok("store_set", {{"key", "brivane:lang"}, {"value", "ar"}});
  // Values are plain strings, so this JSON-looking text is kept verbatim and comes back escaped
  // inside the store_entries object.
  ok("store_set", {{"key", "brivane:audit-log"}, {"value", R"([{"ts":1,"action":"reboot"}])"}});
  EXPECT_EQ(ok("store_get", {{"key", "brivane:lang"}}), "ar");
  // "brivane:audit-log" comes first although it was set second, so keys come back in key order,
  // not insertion order.
  EXPECT_EQ(ok("store_keys").dump(), R"(["brivane:audit-log","brivane:lang"])");
  EXPECT_EQ(ok("store_entries").dump(),
            R"({"brivane:audit-log":"[{\"ts\":1,\"action\":\"reboot\"}]","brivane:lang":"ar"})");

  ok("store_remove", {{"key", "brivane:lang"}});
  // Removing a key that was never stored still answers ok.
  ok("store_remove", {{"key", "never-stored"}});
  EXPECT_EQ(ok("store_keys").dump(), R"(["brivane:audit-log"])");
}

TEST_F(StoreCommandsTest, BadArgumentsAreRefusedBeforeTouchingTheDisk) {
  // Each case is malformed in one way: the key is missing, the value is missing, the value is a
  // number, or the key is null.
  const std::pair<std::string, Json> cases[] = {
      {"store_get", Json::object()},
      {"store_set", {{"key", "k"}}},
      {"store_set", {{"key", "k"}, {"value", 5}}},
      {"store_remove", {{"key", nullptr}}},
  };
  for (const auto& [command, args] : cases) {
    const auto out = dispatcher_.dispatch(command, args);
    EXPECT_FALSE(out.ok) << command << " " << args.dump();
    // Refusals carry a bare string payload, unlike the kind/message record a disk failure
    // produces.
    EXPECT_TRUE(out.payload.is_string()) << out.payload.dump();
  }
  // None of the refused calls created the store's folder.
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "quorvel"));
}

TEST_F(StoreCommandsTest, ADiskFailureAnswersABridgeErrorRecord) {
  // A regular file stands where the quorvel folder must go, so creating the folder fails on every
  // command that opens the store.
  std::ofstream(folder_.path() / "quorvel") << "a file where the folder belongs";
  for (const char* command : {"store_entries", "store_keys"}) {
    const auto out = dispatcher_.dispatch(command, Json::object());
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.payload["kind"], "Internal");
    EXPECT_NE(out.payload["message"].get<std::string>().find("store: create folder"),
              std::string::npos);
  }
  // A write fails with the same Internal kind as the reads.
  const auto out = dispatcher_.dispatch("store_set", {{"key", "k"}, {"value", "v"}});
  EXPECT_EQ(out.payload["kind"], "Internal");
}

// Both variables are saved first, because setenv changes them for the whole test process and later
// tests would see the values.
TEST(StoreLocationTest, FollowsXdgDataHomeElseTheHomeFolder) {
  const char* saved_xdg = getenv("XDG_DATA_HOME");
  const std::string saved = saved_xdg ? saved_xdg : "";
  const char* saved_home_raw = getenv("HOME");
  const std::string saved_home = saved_home_raw ? saved_home_raw : "";

  setenv("XDG_DATA_HOME", "/data/me", 1);
  EXPECT_EQ(default_state_file(), std::filesystem::path("/data/me/quorvel/state.db"));
  setenv("HOME", "/home/me", 1);
  // An empty or relative XDG_DATA_HOME is ignored, and the path falls back to .local/share under
  // HOME.
  for (const char* ignored : {"", "relative/path"}) {
    setenv("XDG_DATA_HOME", ignored, 1);
    EXPECT_EQ(default_state_file(),
              std::filesystem::path("/home/me/.local/share/quorvel/state.db"));
  }
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(default_state_file(), std::filesystem::path("/home/me/.local/share/quorvel/state.db"));

  // Each variable is restored only if it was set before; HOME is unset again when it was absent.
  if (saved_xdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  if (saved_home_raw)
    setenv("HOME", saved_home.c_str(), 1);
  else
    unsetenv("HOME");
}

}  // namespace
}  // namespace quorvel::store
