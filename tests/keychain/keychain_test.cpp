/*
 * Drives the keychain commands through a Dispatcher against a live Secret Service and compares the
 * JSON envelopes they answer. secret-tool is used to look at the stored items from outside. The
 * fixture registers the default commands on a one-worker pool, and its helpers shape the service,
 * account and secret arguments. A CountingStore passed to the registration shows that argument
 * checks run before any store call. The last test is skipped unless an environment variable is
 * set, and checks how failures of an unreachable store are reported.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/core/dispatcher.hpp"
#include "host/keychain/keychain_commands.hpp"
#include "host/system/process_runner.hpp"

namespace quorvel {
namespace {

using namespace std::chrono_literals;

// These run inside tests/keychain/with-private-keyring.sh: a private session bus and an unlocked
// keyring in a scratch home.
class Keychain : public ::testing::Test {
 protected:
  // registry_ and pool_ are declared before dispatcher_, so both exist when the dispatcher is
  // built from them.
  Keychain() : pool_(1), dispatcher_(registry_, pool_) { register_keychain_commands(registry_); }

  Outcome call(const std::string& command, Json args) {
    return dispatcher_.dispatch(command, args);
  }
  Outcome set(const std::string& service, const std::string& account, const std::string& secret) {
    return call("keychain_set", {{"service", service}, {"account", account}, {"secret", secret}});
  }
  Outcome get(const std::string& service, const std::string& account) {
    return call("keychain_get", {{"service", service}, {"account", account}});
  }
  Outcome remove(const std::string& service, const std::string& account) {
    return call("keychain_delete", {{"service", service}, {"account", account}});
  }

  CommandRegistry registry_;
  WorkerPool pool_;
  Dispatcher dispatcher_;
};

// Builds the success envelope each answer is compared with. For example, ok(nullptr) is
// {"ok":true,"value":null}, which is what a set answers and what a read of a missing item answers.
Json ok(Json value) {
  return Json{{"ok", true}, {"value", std::move(value)}};
}

// Runs secret-tool with these arguments, feeds input on standard input when one is given, and
// gives up after ten seconds.
ProcessResult secret_tool(std::vector<std::string> args, std::optional<std::string> input = {}) {
  args.insert(args.begin(), "secret-tool");
  return run_process(ProcessRequest{std::move(args), std::move(input), 10s});
}

TEST_F(Keychain, ReadOfAnItemNeverSavedAnswersNull) {
  EXPECT_EQ(get("router-creds", "192.0.2.200").envelope(), ok(nullptr));
}

TEST_F(Keychain, SavingTwiceKeepsOnlyTheSecondSecret) {
  EXPECT_EQ(set("router-creds", "192.0.2.1", "admin\nfirst").envelope(), ok(nullptr));
  EXPECT_EQ(set("router-creds", "192.0.2.1", "admin\nsecond").envelope(), ok(nullptr));
  EXPECT_EQ(get("router-creds", "192.0.2.1").envelope(), ok("admin\nsecond"));
  // Counts the items listed for this service and account by their "label = " lines across both
  // output streams. A count of one means the second save replaced the first item instead of adding
  // a second one.
  const auto found = secret_tool(
      {"search", "--all", "service", "app.quorvel.desktop.router-creds", "account", "192.0.2.1"});
  const std::string listing = found.out + found.err;
  std::size_t items = 0;
  for (auto at = listing.find("label = "); at != std::string::npos;
       at = listing.find("label = ", at + 1)) {
    ++items;
  }
  EXPECT_EQ(items, 1u) << listing;
}

TEST_F(Keychain, DeleteAnswersTrueOnceThenFalse) {
  ASSERT_TRUE(set("router-creds", "192.0.2.2", "admin\npw").ok);
  // Only the first delete finds the item, so it answers true and the second answers false.
  EXPECT_EQ(remove("router-creds", "192.0.2.2").envelope(), ok(true));
  EXPECT_EQ(remove("router-creds", "192.0.2.2").envelope(), ok(false));
  EXPECT_EQ(get("router-creds", "192.0.2.2").envelope(), ok(nullptr));
}

TEST_F(Keychain, SecretsComeBackByteForByte) {
  // The cases are a two-line secret, non-ASCII text including a character outside the Basic
  // Multilingual Plane, a trailing line feed, an embedded NUL kept by the explicit length 8, and
  // the empty secret.
  const std::string secrets[] = {
      "admin\nP@ss word",
      "مدير\nكلمة-السر ☃ 𝄞 é",
      "trailing line feed\n",
      std::string("with\0nul", 8),
      "",
  };
  int n = 0;
  for (const auto& secret : secrets) {
    const std::string account = "192.0.2." + std::to_string(10 + n++);
    ASSERT_EQ(set("router-creds", account, secret).envelope(), ok(nullptr));
    EXPECT_EQ(get("router-creds", account).envelope(), ok(secret));
  }
}

TEST_F(Keychain, ItemsAreItemsOfTheSecretServiceUnderThePrefixedServiceName) {
  const std::string secret = "admin\nRoute-ré ☃";
  ASSERT_TRUE(set("router-creds", "192.0.2.30", secret).ok);
  // The stored service attribute is the command's service name with the app.quorvel.desktop.
  // prefix.
  const auto lookup = secret_tool(
      {"lookup", "service", "app.quorvel.desktop.router-creds", "account", "192.0.2.30"});
  EXPECT_TRUE(lookup.succeeded()) << lookup.err;
  EXPECT_EQ(lookup.out, secret);
  // The unprefixed name is another program's item, not ours.
  EXPECT_FALSE(
      secret_tool({"lookup", "service", "router-creds", "account", "192.0.2.30"}).succeeded());
  // Items of the same service but another account stay apart.
  EXPECT_EQ(get("router-creds", "192.0.2.31").envelope(), ok(nullptr));
  EXPECT_EQ(get("other", "192.0.2.30").envelope(), ok(nullptr));
}

TEST_F(Keychain, ItemStoredWithSecretToolIsReadAndDeleted) {
  // An item stored outside the commands, with its own label, is still found and deleted by service
  // and account alone.
  ASSERT_TRUE(secret_tool({"store", "--label=typed by hand", "service",
                           "app.quorvel.desktop.router-creds", "account", "192.0.2.40"},
                          "admin\nby-hand")
                  .succeeded());
  EXPECT_EQ(get("router-creds", "192.0.2.40").envelope(), ok("admin\nby-hand"));
  EXPECT_EQ(remove("router-creds", "192.0.2.40").envelope(), ok(true));
}

TEST_F(Keychain, SecretThatIsNotUtf8IsAKeychainError) {
  ASSERT_TRUE(secret_tool({"store", "--label=binary", "service", "app.quorvel.desktop.router-creds",
                           "account", "192.0.2.41"},
                          "admin\n\xFF\xFE")
                  .succeeded());
  // The read answers an error payload with a fixed message instead of the bytes. The delete
  // afterwards still works and removes the item.
  EXPECT_EQ(get("router-creds", "192.0.2.41").payload,
            (Json{{"kind", "Keychain"}, {"message", "the stored secret is not valid UTF-8"}}));
  EXPECT_EQ(remove("router-creds", "192.0.2.41").envelope(), ok(true));
}

// Counts what reaches the store.
class CountingStore final : public CredentialStore {
 public:
  // Each method only counts its call and answers as an empty store would.
  void save(const std::string&, const std::string&, const std::string&) override { ++calls; }
  std::optional<std::string> read(const std::string&, const std::string&) override {
    ++calls;
    return std::nullopt;
  }
  bool remove(const std::string&, const std::string&) override {
    ++calls;
    return false;
  }
  int calls = 0;
};

TEST(KeychainArguments, EmptyServiceOrAccountIsRefusedBeforeTheStoreIsTouched) {
  auto store = std::make_shared<CountingStore>();
  CommandRegistry registry;
  register_keychain_commands(registry, store);
  WorkerPool pool(1);
  Dispatcher dispatcher(registry, pool);
  const Json refused{{"kind", "InvalidRequest"}, {"message", "service and account required"}};
  // Each of the three pairs leaves the service, the account or both empty, and all three commands
  // must refuse each pair with the same InvalidRequest payload.
  for (const auto& [service, account] :
       {std::pair{"", "192.0.2.1"}, std::pair{"router-creds", ""}, std::pair{"", ""}}) {
    const Json address{{"service", service}, {"account", account}};
    Json with_secret = address;
    with_secret["secret"] = "admin\npw";
    EXPECT_EQ(dispatcher.dispatch("keychain_set", with_secret).payload, refused);
    EXPECT_EQ(dispatcher.dispatch("keychain_get", address).payload, refused);
    EXPECT_EQ(dispatcher.dispatch("keychain_delete", address).payload, refused);
  }
  // A missing or mistyped argument is the dispatcher's plain refusal.
  EXPECT_TRUE(dispatcher.dispatch("keychain_set", Json{{"service", "s"}, {"account", "a"}})
                  .payload.is_string());
  EXPECT_TRUE(dispatcher.dispatch("keychain_get", Json{{"service", "s"}, {"account", 5}})
                  .payload.is_string());
  // None of the refused calls reached the store.
  EXPECT_EQ(store->calls, 0);

  // A well-formed read does reach the store, as exactly one call, and answers null as for an item
  // not found.
  EXPECT_EQ(
      dispatcher.dispatch("keychain_get", Json{{"service", "s"}, {"account", "a"}}).envelope(),
      ok(nullptr));
  EXPECT_EQ(store->calls, 1);
}

// Run by ctest with a session bus address that leads nowhere (see CMakeLists.txt).
TEST(KeychainUnavailable, StoreFailuresAreKeychainErrorsWithTheStoresDescription) {
  // The test is skipped unless this variable is set, because with a working Secret Service the
  // calls would succeed.
  if (std::getenv("QUORVEL_TEST_NO_SECRET_SERVICE") == nullptr) {
    GTEST_SKIP() << "only meaningful without a Secret Service";
  }
  CommandRegistry registry;
  register_keychain_commands(registry);
  WorkerPool pool(1);
  Dispatcher dispatcher(registry, pool);
  const Json address{{"service", "router-creds"}, {"account", "192.0.2.1"}};
  Json with_secret = address;
  with_secret["secret"] = "admin\npw";
  for (const auto& [command, args] :
       {std::pair{"keychain_set", with_secret}, std::pair{"keychain_get", address},
        std::pair{"keychain_delete", address}}) {
    const auto out = dispatcher.dispatch(command, args);
    EXPECT_FALSE(out.ok) << command;
    EXPECT_EQ(out.payload["kind"], "Keychain") << command << ": " << out.payload;
    // Only a non-empty message is required, because the text is the store's own description.
    EXPECT_FALSE(out.payload["message"].get<std::string>().empty()) << command;
  }
}

}  // namespace
}  // namespace quorvel
