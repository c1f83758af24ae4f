/*
 * Tests the Wi-Fi helpers by pointing SystemTools at shell scripts written into scratch
 * directories. FakeNmcli records each command line and each standard input, so tests can check
 * exactly what wifi_reconnect passed on, and plain_failure turns a PlainCommandError into its text
 * for comparison. Listing parsing, device order, password handling, option-like names and spawn
 * failures are checked without touching a real network. The last two tests run the real iwgetid
 * and nmcli through the dispatcher inside a private network namespace, and skip when the tool is
 * absent or namespaces are not permitted.
 */
#include "host/system/wifi.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include "host/core/command_error.hpp"
#include "host/core/dispatcher.hpp"
#include "host/system/system_commands.hpp"
#include "tests/system/test_support.hpp"

namespace quorvel {
namespace {

using testing_support::TempDir;
using testing_support::write_tool;

// Answers the what() text of a PlainCommandError thrown by call, or "no failure" when it returns;
// any other exception passes up into the test.
std::string plain_failure(const std::function<void()>& call) {
  try {
    call();
  } catch (const PlainCommandError& e) {
    return e.what();
  }
  return "no failure";
}

// Splits PATH on ':' and answers true at the first directory holding an executable named program;
// an unset PATH reads as empty, so nothing is found, and an empty entry checks "/program".
bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  while (!dirs.empty()) {
    const auto end = dirs.find(':');
    const std::string candidate = std::string(dirs.substr(0, end)) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    if (end == std::string_view::npos) break;
    dirs.remove_prefix(end + 1);
  }
  return false;
}

// Sets PATH for the life of the object.
class PathOverride {
 public:
  // The old PATH, or empty when unset, is saved before the overwrite; the destructor writes that
  // saved text back.
  explicit PathOverride(const std::string& value)
      : saved_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    ::setenv("PATH", value.c_str(), 1);
  }
  ~PathOverride() { ::setenv("PATH", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

// A stand-in for nmcli that answers the device listing with `listing` and joins with `join`
// (shell code run with the connect arguments in "$@"); it records every command line and every
// standard input it got.
class FakeNmcli {
 public:
  // Each call appends "$@" to the argv file; only a call whose first argument is -t runs listing.
  // The listing constants end in exit 0, so the listing call never reaches the cat or the join,
  // while a connect call records its standard input and then runs join, where $7 is the value
  // after ifname.
  FakeNmcli(const std::string& listing, const std::string& join) {
    tools_.nmcli = write_tool(dir_, "nmcli",
                              "echo \"$@\" >> " + dir_.file("argv") +
                                  "\n"
                                  "if [ \"$1\" = -t ]; then\n" +
                                  listing +
                                  "\nfi\n"
                                  "cat >> " +
                                  dir_.file("stdin") + "\n" + join + "\n");
  }
  [[nodiscard]] const SystemTools& tools() const { return tools_; }
  // One line per call, in order; empty when the script never ran.
  [[nodiscard]] std::string command_lines() const {
    return testing_support::read_file(dir_.file("argv"));
  }
  [[nodiscard]] std::string inputs() const {
    return testing_support::read_file(dir_.file("stdin"));
  }

 private:
  TempDir dir_;
  SystemTools tools_;
};

// Each listing prints device:type lines and exits 0; kJoinOk echoes $7, the device it was asked to
// join.
constexpr const char* kOneWifi = "printf 'eth0:ethernet\\nwlan0:wifi\\nlo:loopback\\n'; exit 0";
constexpr const char* kTwoWifi =
    "printf 'wlan0:wifi\\np2p-dev-wlan0:wifi-p2p\\nwlan1:wifi\\n'; exit 0";
constexpr const char* kWiredOnly = "printf 'eth0:ethernet\\nlo:loopback\\n'; exit 0";
constexpr const char* kJoinOk = "echo \"Device '$7' successfully activated with 'uuid'.\"; exit 0";

// Only lines typed exactly wifi are kept, in input order: a trailing CR is dropped, wifi-p2p and
// an empty device name are skipped, and an escaped colon stays in the name, so odd\:name becomes
// odd:name.
TEST(Wifi, DeviceListingKeepsWifiDevicesInOrder) {
  EXPECT_EQ(wifi_devices_from_listing("eth0:ethernet\nwlan0:wifi\r\nwlp3s0:wifi\nlo:loopback\n"
                                      "p2p-dev-wlan0:wifi-p2p\n:wifi\nodd\\:name:wifi\n"),
            (std::vector<std::string>{"wlan0", "wlp3s0", "odd:name"}));
  EXPECT_TRUE(wifi_devices_from_listing("").empty());
}

// The name arrives trimmed as a single argument, and the password, spaces, quotes and $(id)
// included, appears only on standard input with a trailing newline, never among the command lines.
TEST(Wifi, JoinsWithTheTrimmedNameAndThePasswordOnStandardInputOnly) {
  FakeNmcli nmcli(kOneWifi, kJoinOk);
  const std::string password = "pa ss\"word$(id)é";
  EXPECT_EQ(wifi_reconnect(nmcli.tools(), "  Home  ", password), "Joined Home on wlan0");
  EXPECT_EQ(nmcli.command_lines(),
            "-t -f DEVICE,TYPE device\n--ask device wifi connect Home ifname wlan0\n");
  EXPECT_EQ(nmcli.inputs(), password + "\n");
}

// The join fails for wlan0 with exit 10 and succeeds for any other device; had p2p-dev-wlan0 been
// tried it would have joined first, so naming wlan1 shows only wifi-typed devices are tried.
TEST(Wifi, TriesEachWifiDeviceAndNamesTheOneThatJoined) {
  FakeNmcli nmcli(kTwoWifi,
                  "if [ \"$7\" = wlan0 ]; then echo 'Error: Connection activation failed: "
                  "No network with SSID' >&2; exit 10; fi\n" +
                      std::string(kJoinOk));
  EXPECT_EQ(wifi_reconnect(nmcli.tools(), "Home", "secret-pass"), "Joined Home on wlan1");
}

// Every device fails; the answer is the standard error of the last attempt, naming wlan1 rather
// than wlan0.
TEST(Wifi, FailureOnEveryDeviceAnswersTheLastToolText) {
  FakeNmcli nmcli(kTwoWifi, "echo \"Error: Secrets were required on $7.\" >&2; exit 4");
  EXPECT_EQ(plain_failure([&] { wifi_reconnect(nmcli.tools(), "Home", "wrong-pass"); }),
            "Error: Secrets were required on wlan1.");
}

// The password echoed in the error text is replaced by eight asterisks before the text becomes the
// failure.
TEST(Wifi, AToolThatEchoesThePasswordNeverPassesItOn) {
  FakeNmcli nmcli(kOneWifi, "echo 'Error: bad secret: hunter2-hunter2' >&2; exit 4");
  const auto failure =
      plain_failure([&] { wifi_reconnect(nmcli.tools(), "Home", "hunter2-hunter2"); });
  EXPECT_EQ(failure.find("hunter2-hunter2"), std::string::npos) << failure;
  EXPECT_NE(failure.find("bad secret: ********"), std::string::npos) << failure;
}

// The prompt and the terminal escape go to standard output; only the standard error line must
// remain in the failure.
TEST(Wifi, FailureTextLeavesOutThePasswordPromptAndTerminalEscapes) {
  // What nmcli 1.42 prints with --ask when the password on its standard input is refused.
  FakeNmcli nmcli(kOneWifi,
                  "printf 'Password: \342\200\242\342\200\242\342\200\242\n\033[2K'\n"
                  "echo 'Error: Connection activation failed: Secrets were required, but not "
                  "provided.' >&2; exit 4");
  EXPECT_EQ(plain_failure([&] { wifi_reconnect(nmcli.tools(), "Home", "abc"); }),
            "Error: Connection activation failed: Secrets were required, but not provided.");
}

// Without a wifi device no join is attempted, so only the listing command line is recorded.
TEST(Wifi, NoWifiDeviceIsAFailureOfItsOwn) {
  FakeNmcli nmcli(kWiredOnly, kJoinOk);
  EXPECT_EQ(plain_failure([&] { wifi_reconnect(nmcli.tools(), "Home", "secret-pass"); }),
            "no Wi-Fi interface found");
  EXPECT_EQ(nmcli.command_lines(), "-t -f DEVICE,TYPE device\n");
}

// The listing call itself fails with exit 8, and its standard error becomes the failure text
// unchanged.
TEST(Wifi, NetworkManagerNotRunningAnswersTheToolsText) {
  FakeNmcli nmcli("echo 'Error: NetworkManager is not running.' >&2; exit 8", kJoinOk);
  EXPECT_EQ(plain_failure([&] { wifi_reconnect(nmcli.tools(), "Home", "secret-pass"); }),
            "Error: NetworkManager is not running.");
}

// A name that trims to empty is refused before nmcli starts, so no command line is recorded.
TEST(Wifi, BlankNameIsRefusedBeforeAnyToolRuns) {
  FakeNmcli nmcli(kOneWifi, kJoinOk);
  EXPECT_EQ(plain_failure([&] { wifi_reconnect(nmcli.tools(), " \t ", "secret-pass"); }),
            "system_wifi_reconnect: empty SSID");
  EXPECT_EQ(nmcli.command_lines(), "");
}

// The dash check applies after trimming, as " -x" shows, and a lone "-" is refused too; rfind with
// position 0 tests that the answer begins with the prefix.
TEST(Wifi, ANameThatWouldReadAsAnOptionIsRefusedBeforeAnyToolRuns) {
  FakeNmcli nmcli(kOneWifi, kJoinOk);
  for (const char* name : {"--help", " -x", "-"}) {
    EXPECT_EQ(plain_failure([&] { wifi_reconnect(nmcli.tools(), name, "secret-pass"); }),
              "system_wifi_reconnect: SSID must not start with \"-\"")
        << name;
  }
  EXPECT_EQ(nmcli.command_lines(), "");
  // A dash elsewhere in the name is an ordinary character.
  EXPECT_EQ(wifi_reconnect(nmcli.tools(), "Home-5G", "secret-pass").rfind("Joined Home-5G", 0), 0u);
}

// Each spawn failure carries the tool's name in front of the system's error text.
TEST(Wifi, MissingToolsFailWithTheirSpawnTexts) {
  SystemTools missing;
  missing.iwgetid = "/nonexistent/iwgetid";
  missing.nmcli = "/nonexistent/nmcli";
  EXPECT_EQ(plain_failure([&] { current_ssid(missing); }),
            "iwgetid spawn: No such file or directory");
  EXPECT_EQ(plain_failure([&] { wifi_reconnect(missing, "Home", "secret-pass"); }),
            "nmcli spawn: No such file or directory");
}

// With default SystemTools and PATH holding only an empty scratch directory, both tools fail to
// spawn, showing that they are found through PATH.
TEST(Wifi, ToolsAreLookedUpOnThePath) {
  TempDir empty;
  PathOverride path(empty.path().string());
  EXPECT_EQ(plain_failure([] { current_ssid(SystemTools{}); }),
            "iwgetid spawn: No such file or directory");
  EXPECT_EQ(plain_failure([] { wifi_reconnect(SystemTools{}, "Home", "secret-pass"); }),
            "nmcli spawn: No such file or directory");
}

// The script answers only when called with -r; surrounding spaces are trimmed, and a script that
// exits 255 yields nullopt rather than a failure.
TEST(Wifi, CurrentNetworkNameComesFromIwgetid) {
  TempDir dir;
  SystemTools tools;
  tools.iwgetid = write_tool(dir, "iwgetid", "[ \"$1\" = -r ] && echo '  Café Home  '");
  EXPECT_EQ(current_ssid(tools), "Café Home");
  tools.iwgetid = write_tool(dir, "iwgetid2", "exit 255");
  EXPECT_EQ(current_ssid(tools), std::nullopt);
}

// Goes through the registry and dispatcher as a request would; a successful call with no network
// answers ok with a null value.
TEST(Wifi, RealIwgetidWithoutWifiAnswersNull) {
  if (!on_path("iwgetid")) GTEST_SKIP() << "iwgetid is not installed";
  // A namespace of its own has no wireless interface, whatever this computer has.
  const auto outcome = testing_support::in_private_network([] {
    CommandRegistry registry;
    register_system_commands(registry);
    WorkerPool pool(1);
    return Dispatcher(registry, pool)
        .dispatch("system_current_ssid", Json::object())
        .envelope()
        .dump();
  });
  if (!outcome.permitted) GTEST_SKIP() << "network namespaces need root";
  EXPECT_EQ(outcome.value, R"({"ok":true,"value":null})");
}

// The setenv runs in the forked child, so the test process keeps its own bus address; only ok
// being false and error being a string are checked.
TEST(Wifi, RealNmcliWithoutNetworkManagerFailsWithItsText) {
  if (!on_path("nmcli")) GTEST_SKIP() << "nmcli is not installed";
  const auto outcome = testing_support::in_private_network([] {
    // A system bus that does not exist: this computer's own NetworkManager is never asked to join.
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/quorvel-test-bus", 1);
    CommandRegistry registry;
    register_system_commands(registry);
    WorkerPool pool(1);
    return Dispatcher(registry, pool)
        .dispatch("system_wifi_reconnect", Json{{"ssid", "Home"}, {"password", "secret-pass"}})
        .envelope()
        .dump();
  });
  if (!outcome.permitted) GTEST_SKIP() << "network namespaces need root";
  const Json envelope = Json::parse(outcome.value);
  EXPECT_FALSE(envelope["ok"].get<bool>()) << outcome.value;
  EXPECT_TRUE(envelope["error"].is_string()) << outcome.value;
}

}  // namespace
}  // namespace quorvel
