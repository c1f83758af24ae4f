// A whole router family in one file, the smallest the framework allows: a session type, a table of
// two operations and a policy. What the framework answers for it is what every family gets.
#include <gtest/gtest.h>

#include <atomic>

#include "routers/contract/adapter_errors.hpp"
#include "routers/family/family_adapter.hpp"
#include "routers/family/section_operations.hpp"

namespace quorvel::router {
namespace {

// ---- the family -------------------------------------------------------------------------------

struct PocketSession {
  explicit PocketSession(const FamilyContext& context) : gateway(context.gateway) {}
  std::function<std::string()> gateway;
  std::string ssid = "Pocket";
  std::atomic<int> policy_runs{0};
};

struct PocketFamily : FamilyDefaults {
  using Session = PocketSession;

  static const FamilyOperations<PocketSession>& operations() {
    static const FamilyOperations<PocketSession> table = [] {
      FamilyOperations<PocketSession> t;
      t.getWifiInfo = [](PocketSession& s) {
        return WifiNetwork{s.ssid, "", Band::ghz24, true, Security::wpa2, {}, {}};
      };
      t.changeWifiSsid = [](PocketSession& s, const std::string& ssid) { s.ssid = ssid; };
      return t;
    }();
    return table;
  }

  template <class Run>
  static decltype(auto) run(PocketSession& session, OperationId, Run&& operation) {
    ++session.policy_runs;
    return std::forward<Run>(operation)();
  }
};

// ---- what the framework does with it ----------------------------------------------------------

class MinimalFamily : public ::testing::Test {
 protected:
  http::HttpState http_;
  FamilyAdapter<PocketFamily> adapter_{"HTTPS://192.168.8.1//", AdapterContext{http_, {}}};
};

TEST_F(MinimalFamily, RunsItsOperationsUnderItsPolicy) {
  adapter_.changeWifiSsid("Renamed");
  EXPECT_EQ(adapter_.getWifiInfo().ssid, "Renamed");
  EXPECT_EQ(adapter_.session().policy_runs, 2);
  // The session asks the adapter for the address, normalised once for every family.
  EXPECT_EQ(adapter_.session().gateway(), "192.168.8.1");
}

TEST_F(MinimalFamily, AnswersWhatItLacksAsNotSupported) {
  try {
    (void)adapter_.getConnectedDevices();
    FAIL() << "a missing operation succeeded";
  } catch (const CapabilityNotSupportedException& error) {
    EXPECT_EQ(error.capability(), "getConnectedDevices");
  }
  EXPECT_THROW(adapter_.backupConfig(), CapabilityNotSupportedException);
  EXPECT_EQ(adapter_.session().policy_runs, 0);
}

TEST_F(MinimalFamily, RulesEveryRouterSharesAreCheckedBeforeTheFamilyRuns) {
  struct Case {
    std::string ssid;
    std::string message;
  };
  const std::vector<Case> cases{
      {"", "SSID must be 1-32 chars (got 0)"},
      {std::string(33, 's'), "SSID must be 1-32 chars (got 33)"},
      // Eleven Arabic letters are 22 bytes; seventeen are 34, over the 32 octets of the air.
      {"\u0634\u0628\u0643\u0629\u0634\u0628\u0643\u0629\u0634\u0628\u0643\u0629\u0634\u0628"
       "\u0643\u0629\u0634",
       "SSID must be at most 32 bytes (got 34)"},
  };
  for (const auto& c : cases) {
    try {
      adapter_.changeWifiSsid(c.ssid);
      ADD_FAILURE() << "accepted " << c.ssid;
    } catch (const OperationFailedException& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
      EXPECT_EQ(error.kind(), FailureKind::invalidValue);
      EXPECT_EQ(error.field(), "ssid");
    }
  }
  EXPECT_EQ(adapter_.session().policy_runs, 0);
  EXPECT_EQ(adapter_.getWifiInfo().ssid, "Pocket");
}

TEST_F(MinimalFamily, ServesOnlyTheSectionsItsOperationsAllow) {
  const auto sections = sections_served_by(PocketFamily::operations().implemented());
  const auto has = [&](Section s) {
    return std::find(sections.begin(), sections.end(), s) != sections.end();
  };
  EXPECT_TRUE(has(Section::overview));
  EXPECT_FALSE(has(Section::wifi));  // the Wi-Fi screen lists every network
  EXPECT_FALSE(has(Section::devices));
}

}  // namespace
}  // namespace quorvel::router
