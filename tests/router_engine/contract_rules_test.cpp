/*
 * Checks the shared rules of the adapter contract from outside: the name and default message of
 * each adapter error, and the defaults of a scaffold adapter that overrides nothing. It also
 * checks how gateway addresses are normalised, which Wi-Fi network is chosen as primary, and when
 * the cancellable sleep ends early. Most tests build a table of cases and loop over it. A failing
 * row is tagged with its name or input so it can be found.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "routers/contract/adapter_scaffold.hpp"
#include "routers/contract/gateway_address.hpp"
#include "routers/contract/primary_network.hpp"

namespace quorvel::router {
namespace {

// Each case throws from inside a std::function, so the catch below sees the exception only as an
// AdapterException. This shows that name() and message() answer correctly through the base type.
TEST(AdapterErrorsTest, DefaultMessagesAndNames) {
  struct Case {
    std::function<void()> raise;
    const char* name;
    const char* message;
  };
  // The InvalidCredentialsException rows show how a lock time changes the message. A lock time of
  // 0 leaves the message as given. A lock time of 60 appends " (router locked for 60s)". A custom
  // message with 5 becomes "Too many tries (router locked for 5s)", so the suffix follows whatever
  // message was given.
  const Case cases[] = {
      {[] { throw NotOnLocalNetworkException(); }, "NotOnLocalNetworkException",
       "Not on a local (RFC1918) network"},
      {[] { throw FingerprintMismatchException(); }, "FingerprintMismatchException",
       "Router fingerprint did not match H188A V6.0"},
      {[] { throw RouterUnreachableException(); }, "RouterUnreachableException",
       "Router unreachable"},
      {[] { throw AuthenticationFailedException(); }, "AuthenticationFailedException",
       "Authentication failed"},
      {[] { throw InvalidCredentialsException(); }, "InvalidCredentialsException",
       "Invalid router credentials"},
      {[] { throw InvalidCredentialsException("Invalid router credentials", 0); },
       "InvalidCredentialsException", "Invalid router credentials"},
      {[] { throw InvalidCredentialsException("Invalid router credentials", 60); },
       "InvalidCredentialsException", "Invalid router credentials (router locked for 60s)"},
      {[] { throw InvalidCredentialsException("Too many tries", 5); },
       "InvalidCredentialsException", "Too many tries (router locked for 5s)"},
      {[] { throw NotAuthenticatedException(); }, "NotAuthenticatedException",
       "Not authenticated \u2014 call authenticate() first"},
      {[] { throw CapabilityNotSupportedException("wps"); }, "CapabilityNotSupportedException",
       "Capability not supported on this router: wps"},
      {[] { throw OperationFailedException("SSID must be 1-32 chars (got 40)"); },
       "OperationFailedException", "SSID must be 1-32 chars (got 40)"},
  };
  for (const auto& c : cases) {
    try {
      c.raise();
      // This is reached only if raise() returns normally. An exception outside the
      // AdapterException family would escape the loop and fail the test.
      ADD_FAILURE() << c.name << " was not raised";
    } catch (const AdapterException& e) {
      EXPECT_EQ(e.name(), c.name);
      EXPECT_EQ(e.message(), c.message) << c.name;
    }
  }
}

// Passes only metadata (id, vendor, model) to the scaffold, so everything the tests below observe
// is the scaffold's default behaviour.
class BareScaffold : public AdapterScaffold {
 public:
  BareScaffold() : AdapterScaffold({"tplink-vn020f3", "TP-Link", "VN020-F3"}) {}
};

TEST(AdapterScaffoldTest, OverridingNothingFailsEveryOperationButTheSessionBasics) {
  BareScaffold adapter;
  EXPECT_EQ(adapter.gatewayIp(), "192.168.1.1");
  EXPECT_FALSE(adapter.isAuthenticated());
  EXPECT_NO_THROW(adapter.logout());
  try {
    adapter.getConnectedDevices();
    ADD_FAILURE() << "getConnectedDevices succeeded";
  } catch (const AdapterNotImplementedException& e) {
    // The text quotes the adapter id, then names vendor and model separated by a space, all taken
    // from the constructor's metadata.
    EXPECT_EQ(std::string(e.what()),
              "Adapter scaffold \"tplink-vn020f3\" recognized your TP-Link VN020-F3 but does not "
              "yet implement the protocol. See EGYPT_ROUTERS.md for status + how to help.");
    EXPECT_EQ(e.meta(), (AdapterMeta{"tplink-vn020f3", "TP-Link", "VN020-F3"}));
  }
  EXPECT_THROW(adapter.authenticate("admin", "admin", {}), AdapterNotImplementedException);
  EXPECT_THROW(adapter.detectRouter(), AdapterNotImplementedException);
  EXPECT_THROW(adapter.pingHost("127.0.0.1", {}), AdapterNotImplementedException);
  EXPECT_THROW(adapter.setIpv6Enabled(true), AdapterNotImplementedException);
  // Reserved for every model alike.
  try {
    // backupConfig is refused with CapabilityNotSupportedException, not the not-implemented error,
    // and the capability named is the operation's own name.
    adapter.backupConfig();
    ADD_FAILURE() << "backupConfig succeeded";
  } catch (const CapabilityNotSupportedException& e) {
    EXPECT_EQ(e.capability(), "backupConfig");
  }
}

TEST(GatewayAddressTest, SchemeAndTrailingSlashesAreDropped) {
  const std::pair<const char*, const char*> cases[] = {
      {"HTTPS://192.168.1.1//", "192.168.1.1"},
      {"http://router.lan/", "router.lan"},
      {"hTtP://10.0.0.138", "10.0.0.138"},
      {"192.168.1.1", "192.168.1.1"},
      {"https://http://x/", "http://x"},  // only one scheme is removed
      {"ftp://x/", "ftp://x"},
      {"192.168.1.1/admin//", "192.168.1.1/admin"},
      {"https://", ""},
      {"///", ""},
      {"", ""},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(normalize_gateway_address(input), expected) << input;
  }
  // setGatewayIp applies the same normalisation, so gatewayIp() reads back the cleaned form.
  BareScaffold adapter;
  adapter.setGatewayIp("HTTPS://192.168.1.1//");
  EXPECT_EQ(adapter.gatewayIp(), "192.168.1.1");
}

// The choice order is: the first enabled 2.4 GHz network, else the first enabled network of any
// band, else the first in the list. An empty list gives no choice. Row 3 traced: "a" is enabled
// but 5 GHz, "b" is enabled 2.4 GHz, so "b" wins even though it comes second.
TEST(PrimaryNetworkTest, EnabledTwoPointFourFirstThenAnyEnabledThenTheFirst) {
  // Only ssid, band and enabled vary between the test networks; the other fields are fixed so they
  // cannot sway the choice.
  auto net = [](const char* ssid, Band band, bool enabled) {
    return WifiNetwork{ssid, "", band, enabled, Security::wpa2, std::nullopt, std::nullopt};
  };
  struct Case {
    std::vector<WifiNetwork> networks;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {{}, std::nullopt},
      {{net("a", Band::ghz24, false), net("b", Band::ghz5, true)}, "b"},
      {{net("a", Band::ghz5, true), net("b", Band::ghz24, true)}, "b"},
      {{net("a", Band::ghz5, false), net("b", Band::ghz24, false)}, "a"},
      {{net("a", Band::ghz5, true), net("b", Band::ghz5, true)}, "a"},
  };
  for (const auto& c : cases) {
    const auto chosen = choose_primary_network(c.networks);
    // Compares only the chosen network's ssid, and maps no choice to nullopt so the empty-list row
    // can be expressed.
    EXPECT_EQ(chosen ? std::optional(chosen->ssid) : std::nullopt, c.expected);
  }
}

// The sleep returns true only when stop is requested on the token, either before or during the
// wait. A default token, or one never raised, sleeps the full time and returns false.
TEST(CancelSignalTest, SleepEndsEarlyOnlyWhenRaised) {
  using namespace std::chrono_literals;
  // A default-constructed stop token has no stop source, so it can never be raised and the 1 ms
  // sleep simply runs out.
  EXPECT_FALSE(sleep_unless_cancelled({}, 1ms));

  std::stop_source stop;
  EXPECT_FALSE(sleep_unless_cancelled(stop.get_token(), 1ms));

  // A jthread joins on destruction, so the raiser is joined at the end of the test even if an
  // expectation fails.
  std::jthread raiser([&] {
    std::this_thread::sleep_for(20ms);
    stop.request_stop();
  });
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(sleep_unless_cancelled(stop.get_token(), 60s));
  // The 30 s bound is far above the 20 ms delay before the raise. It shows the 60 s sleep was cut
  // short without depending on scheduler timing.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 30s);
  EXPECT_TRUE(sleep_unless_cancelled(stop.get_token(), 60s));  // already raised: at once
}

}  // namespace
}  // namespace quorvel::router
