/*
 * Checks SessionTable through its public calls: add stores an adapter and hands back a fresh id,
 * find gives back the adapter stored under an id, and remove reports whether there was anything to
 * remove.
 */
#include "routers/engine/session_table.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "tests/router_engine/fake_adapter.hpp"

namespace quorvel::router {
namespace {

using testing::FakeAdapter;
using testing::FakeLog;

// True for the empty string as well, so the id length is checked on its own.
bool is_lower_hex(const std::string& text) {
  return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(SessionTable, IdsAre128RandomBitsInLowerCaseHexAndNeverRepeat) {
  SessionTable table;
  const auto log = std::make_shared<FakeLog>();
  std::set<std::string> ids;
  for (int i = 0; i < 64; ++i) {
    const std::string id = table.add(std::make_shared<FakeAdapter>(log));
    EXPECT_EQ(id.size(), 32u) << id;
    EXPECT_TRUE(is_lower_hex(id)) << id;
    ids.insert(id);
  }
  // The set keeps one copy of each id, so 64 entries means no two of the 64 adds gave the same id.
  EXPECT_EQ(ids.size(), 64u);
}

TEST(SessionTable, RemovedSessionsAreNoLongerFound) {
  SessionTable table;
  const auto adapter = std::make_shared<FakeAdapter>(std::make_shared<FakeLog>());
  const std::string id = table.add(adapter);
  EXPECT_EQ(table.find(id), adapter);
  // The first remove finds the session and reports true; the second finds nothing and reports
  // false.
  EXPECT_TRUE(table.remove(id));
  EXPECT_EQ(table.find(id), nullptr);
  EXPECT_FALSE(table.remove(id));
}

}  // namespace
}  // namespace quorvel::router
