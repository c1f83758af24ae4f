/*
 * Checks that a keychain secret and a Wi-Fi password stay out of the log even at trace level.
 * StderrCapture redirects standard error into a file by swapping file descriptors, and finish()
 * restores the stream and returns what was captured. While capturing, the test runs keychain
 * commands and two Wi-Fi reconnects through dispatchers. It then confirms the log was written and
 * searches it for both secrets.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "host/core/dispatcher.hpp"
#include "host/core/log.hpp"
#include "host/keychain/keychain_commands.hpp"
#include "host/system/system_commands.hpp"
#include "tests/system/test_support.hpp"

namespace quorvel {
namespace {

using testing_support::TempDir;

// Sends everything written to standard error into a file until destroyed.
class StderrCapture {
 public:
  // stderr is flushed first so already-buffered output goes to the real stream. Descriptor 2 is
  // saved as a duplicate and then pointed at the file. Closing the FILE afterwards is harmless,
  // because descriptor 2 still holds the file open.
  explicit StderrCapture(std::string path) : path_(std::move(path)) {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    std::FILE* file = std::fopen(path_.c_str(), "w");
    ::dup2(::fileno(file), STDERR_FILENO);
    std::fclose(file);
  }
  ~StderrCapture() { restore(); }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // The stream is restored before reading, and restoring flushes stderr, so every write is already
  // in the file.
  std::string finish() {
    restore();
    return testing_support::read_file(path_);
  }

 private:
  void restore() {
    // saved_ becomes -1 once restored, so finish() followed by the destructor restores only once.
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  std::string path_;
  int saved_ = -1;
};

// Runs inside the private keyring (with-private-keyring.sh), with Wi-Fi tools standing in for
// nmcli: one that joins, one that fails and repeats the password it was given.
TEST(LogSecrecy, NoSecretOrPasswordReachesTheLogAtTraceLevel) {
  const std::string secret = "admin\nKc-Secret-7f3a☃";
  const std::string password = "Wifi-Pass-91be";
  TempDir dir;
  SystemTools joining;
  // For the -t listing this tool prints a wifi device. Otherwise it reads and discards its
  // standard input and reports a successful activation.
  joining.nmcli = testing_support::write_tool(
      dir, "nmcli-ok",
      "if [ \"$1\" = -t ]; then echo wlan0:wifi; exit 0; fi\ncat >/dev/null\n"
      "echo \"Device 'wlan0' successfully activated.\"\n");
  SystemTools failing;
  // This tool copies everything it reads on standard input into its error text and exits 4, so the
  // outcome check below shows whether the password is left out of the failure.
  failing.nmcli =
      testing_support::write_tool(dir, "nmcli-fail",
                                  "if [ \"$1\" = -t ]; then echo wlan0:wifi; exit 0; fi\n"
                                  "echo \"Error: wrong password '$(cat)'\" >&2; exit 4\n");

  CommandRegistry keychain_registry;
  register_keychain_commands(keychain_registry);
  CommandRegistry joining_registry;
  register_system_commands(joining_registry, joining);
  CommandRegistry failing_registry;
  register_system_commands(failing_registry, failing);
  WorkerPool pool(2);
  const Json address{{"service", "router-creds"}, {"account", "192.0.2.77"}};
  Json with_secret = address;
  with_secret["secret"] = secret;
  const Json join{{"ssid", "Home"}, {"password", password}};

  std::vector<Outcome> outcomes;
  StderrCapture capture(dir.file("log"));
  // Trace level is set only after capture begins and is lowered to Error before finish(), so the
  // captured log holds what these calls wrote.
  log::set_level(log::Level::Trace);
  {
    const Dispatcher keychain(keychain_registry, pool);
    outcomes.push_back(keychain.dispatch("keychain_set", with_secret));
    outcomes.push_back(keychain.dispatch("keychain_get", address));
    outcomes.push_back(keychain.dispatch("keychain_delete", address));
    Json empty_service = with_secret;
    empty_service["service"] = "";
    outcomes.push_back(keychain.dispatch("keychain_set", empty_service));
    outcomes.push_back(Dispatcher(joining_registry, pool).dispatch("system_wifi_reconnect", join));
    outcomes.push_back(Dispatcher(failing_registry, pool).dispatch("system_wifi_reconnect", join));
  }
  log::set_level(log::Level::Error);
  const std::string log = capture.finish();

  // outcomes[1] is the keychain get, [4] the joining reconnect and [5] the failing one.
  ASSERT_EQ(outcomes.size(), 6u);
  EXPECT_EQ(outcomes[1].payload, secret) << "the keychain round trip itself must work";
  EXPECT_EQ(outcomes[4].payload, "Joined Home on wlan0");
  EXPECT_FALSE(outcomes[5].ok);
  EXPECT_EQ(outcomes[5].payload.get<std::string>().find(password), std::string::npos);

  // The log was written at all (tools started, failures reported), so its silence means something.
  EXPECT_NE(log.find("started"), std::string::npos) << log;
  EXPECT_NE(log.find("system_wifi_reconnect failed"), std::string::npos) << log;
  for (const std::string& needle : {std::string("Kc-Secret-7f3a"), password}) {
    EXPECT_EQ(log.find(needle), std::string::npos) << needle << " appears in the log:\n" << log;
  }
}

}  // namespace
}  // namespace quorvel
