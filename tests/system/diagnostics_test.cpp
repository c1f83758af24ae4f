/*
 * Tests ping and traceroute diagnostics at three levels. The first is the pure helpers that build
 * argument vectors and turn a ProcessResult into answer text. The second is system_ping and
 * system_traceroute running real or scripted tools. The third is the dispatcher commands. Scripted
 * tools are shell scripts that write_tool puts in a TempDir and that replace the real paths in
 * SystemTools, so a test can see which arguments a tool got or whether it ran at all.
 */
#include "host/system/diagnostics.hpp"

#include <gtest/gtest.h>

#include "host/core/command_error.hpp"
#include "host/core/dispatcher.hpp"
#include "host/system/system_commands.hpp"
#include "tests/system/test_support.hpp"

namespace quorvel {
namespace {

using testing_support::TempDir;

// Answers the PlainCommandError text, or "no failure" when the call returns. Any other exception
// escapes and fails the test.
std::string plain_failure(const std::function<void()>& call) {
  try {
    call();
  } catch (const PlainCommandError& e) {
    return e.what();
  }
  return "no failure";
}

TEST(Diagnostics, PingCountIsClampedToOneToTwentyWithAnEightSecondDeadline) {
  const SystemTools tools;
  // An absent count becomes 4, 0 rises to 1, and anything above 20, up to UINT64_MAX, falls to 20.
  // The -w 8 deadline stays fixed.
  const std::pair<std::optional<std::uint64_t>, const char*> cases[] = {
      {std::nullopt, "4"}, {0, "1"}, {1, "1"}, {20, "20"}, {100, "20"}, {UINT64_MAX, "20"}};
  for (const auto& [count, expected] : cases) {
    EXPECT_EQ(ping_argv(tools, "127.0.0.1", count),
              (std::vector<std::string>{"ping", "-c", expected, "-w", "8", "127.0.0.1"}))
        << (count ? std::to_string(*count) : "absent");
  }
}

TEST(Diagnostics, TracerouteHopsAreClampedToOneToSixtyFour) {
  const SystemTools tools;
  // An absent hop count becomes 30, 0 rises to 1, and 200 falls to 64. The wait, query count and
  // -n flag stay fixed.
  const std::pair<std::optional<std::uint64_t>, const char*> cases[] = {
      {std::nullopt, "30"}, {0, "1"}, {64, "64"}, {200, "64"}};
  for (const auto& [hops, expected] : cases) {
    EXPECT_EQ(traceroute_argv(tools, "127.0.0.1", hops),
              (std::vector<std::string>{"traceroute", "-m", expected, "-w", "4", "-q", "1", "-n",
                                        "127.0.0.1"}));
  }
}

TEST(Diagnostics, PingAnswerCombinesTheStreamsByOutcome) {
  struct Case {
    const char* name;
    ProcessResult run;
    std::string answer;
  };
  // Blank means whitespace only, as " \n" and "  " show. Standard error is appended on a new line
  // only when the run failed; an absent exit code counts as failure. A run stopped at the limit
  // gets a fixed note appended. The invalid byte 0xFF becomes the replacement character U+FFFD (EF
  // BF BD).
  const Case cases[] = {
      {"blank out answers err", {" \n", "ping: unknown host", 2, false}, "ping: unknown host"},
      {"success answers out", {"stats", "warning", 0, false}, "stats"},
      {"failure without err answers out", {"stats", "  ", 1, false}, "stats"},
      {"failure with err answers both",
       {"stats", "ping: sendmsg failed", 1, false},
       "stats\nping: sendmsg failed"},
      {"killed by a signal counts as failure",
       {"stats", "oops", std::nullopt, false},
       "stats\noops"},
      {"stopped at the run limit says so",
       {"partial", "", std::nullopt, true},
       "partial\nping did not finish in time and was stopped"},
      {"invalid bytes are replaced", {"a\xFFz", "", 0, false}, "a\xEF\xBF\xBDz"},
  };
  for (const auto& c : cases) EXPECT_EQ(ping_answer(c.run), c.answer) << c.name;
}

TEST(Diagnostics, TracerouteAnswerIsOutUnlessBlankWhateverTheStatus) {
  // Exit status 1 with non-blank output answers the output alone and drops the error text.
  EXPECT_EQ(traceroute_answer({"hops", "err", 1, false}), "hops");
  EXPECT_EQ(traceroute_answer({"\n", "traceroute: unknown host", 0, false}),
            "traceroute: unknown host");
  EXPECT_EQ(traceroute_answer({"1 hop", "", std::nullopt, true}),
            "1 hop\ntraceroute did not finish in time and was stopped");
}

TEST(Diagnostics, RealPingOfLoopbackWithCountZeroSendsOneRequest) {
  // The host is trimmed of spaces and the newline, and count 0 is clamped to 1, so exactly one
  // request is sent.
  const auto answer = system_ping(SystemTools{}, "  127.0.0.1 \n", 0);
  EXPECT_NE(answer.find("1 packets transmitted, 1 received"), std::string::npos) << answer;
}

TEST(Diagnostics, RealTracerouteOfLoopbackReachesItInOneHop) {
  const auto answer = system_traceroute(SystemTools{}, "127.0.0.1", 3);
  EXPECT_NE(answer.find("traceroute to 127.0.0.1"), std::string::npos) << answer;
  EXPECT_NE(answer.find(" 1  127.0.0.1"), std::string::npos) << answer;
}

TEST(Diagnostics, PingFailureIsAnOrdinaryAnswerCarryingTheToolsText) {
  // Without any network (a fresh namespace, loopback down) ping fails at once with its reason on
  // standard error and nothing on standard output.
  const auto outcome = testing_support::in_private_network(
      [] { return system_ping(SystemTools{}, "127.0.0.1", 1); });
  if (!outcome.permitted) GTEST_SKIP() << "network namespaces need root";
  EXPECT_NE(outcome.value.find("Network is unreachable"), std::string::npos) << outcome.value;
  // The failure comes back as ping's own text, not as an exception message.
  EXPECT_EQ(outcome.value.find("exception"), std::string::npos) << outcome.value;
}

TEST(Diagnostics, HostsThatWouldReadAsOptionsAreRefusedBeforeAnyToolRuns) {
  TempDir dir;
  const std::string ran = dir.file("ran");
  SystemTools tools;
  tools.ping = testing_support::write_tool(dir, "ping", "touch " + ran + "\n");
  tools.traceroute = testing_support::write_tool(dir, "traceroute", "touch " + ran + "\n");

  for (const std::string host : {"-c", " -f 127.0.0.1", "--help", "-"}) {
    EXPECT_EQ(plain_failure([&] { system_ping(tools, host, 1); }),
              "system_ping: host must not start with \"-\"")
        << host;
    EXPECT_EQ(plain_failure([&] { system_traceroute(tools, host, 1); }),
              "system_traceroute: host must not start with \"-\"")
        << host;
  }
  // Either script would create this file if it ran; the file's absence shows that the refusal came
  // before any spawn.
  EXPECT_FALSE(std::filesystem::exists(ran));
}

TEST(Diagnostics, BlankHostAndMissingToolFailWithTheirTexts) {
  // A host of only whitespace is empty after trimming.
  EXPECT_EQ(plain_failure([] { system_ping(SystemTools{}, " \t", 1); }), "system_ping: empty host");
  EXPECT_EQ(plain_failure([] { system_traceroute(SystemTools{}, "", 1); }),
            "system_traceroute: empty host");

  SystemTools missing;
  missing.ping = "/nonexistent/ping";
  missing.traceroute = "/nonexistent/traceroute";
  // A spawn failure carries the system's text for the missing file.
  EXPECT_EQ(plain_failure([&] { system_ping(missing, "127.0.0.1", 1); }),
            "system_ping spawn failed: No such file or directory");
  EXPECT_EQ(plain_failure([&] { system_traceroute(missing, "127.0.0.1", 1); }),
            "system_traceroute spawn failed: No such file or directory");
}

TEST(Diagnostics, ToolsGetTheTrimmedHostAndClampedCounts) {
  TempDir dir;
  const std::string args_file = dir.file("args");
  SystemTools tools;
  tools.ping =
      testing_support::write_tool(dir, "ping", "echo \"$@\" > " + args_file + "\necho done\n");
  EXPECT_EQ(system_ping(tools, "  192.0.2.7  ", 100), "done\n");
  // "$@" omits the tool's own name. The host arrives trimmed, and 100 arrives clamped to 20.
  EXPECT_EQ(testing_support::read_file(args_file), "-c 20 -w 8 192.0.2.7\n");
}

TEST(Diagnostics, CommandsFailWithBareTextThroughTheDispatcher) {
  CommandRegistry registry;
  register_system_commands(registry);
  WorkerPool pool(2);
  Dispatcher dispatcher(registry, pool);
  // Argument failures reach the envelope as a bare error string, not a kind/message record.
  EXPECT_EQ(dispatcher.dispatch("system_ping", Json{{"host", ""}}).envelope(),
            (Json{{"ok", false}, {"error", "system_ping: empty host"}}));
  EXPECT_EQ(dispatcher.dispatch("system_traceroute", Json{{"host", "-n"}}).envelope(),
            (Json{{"ok", false}, {"error", "system_traceroute: host must not start with \"-\""}}));
  const auto ping = dispatcher.dispatch("system_ping", Json{{"host", "127.0.0.1"}, {"count", 1}});
  ASSERT_TRUE(ping.ok) << ping.payload;
  EXPECT_NE(ping.payload.get<std::string>().find("1 received"), std::string::npos);
  // A negative count is refused as an argument, not clamped to 1.
  EXPECT_FALSE(dispatcher.dispatch("system_ping", Json{{"host", "127.0.0.1"}, {"count", -1}}).ok);
}

}  // namespace
}  // namespace quorvel
