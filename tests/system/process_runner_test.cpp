#include "host/system/process_runner.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stop_token>
#include <thread>

#include "tests/system/test_support.hpp"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using testing_support::TempDir;

ProcessResult run(std::vector<std::string> argv, std::optional<std::string> input = std::nullopt,
                  std::chrono::milliseconds limit = 10s) {
  return run_process(ProcessRequest{std::move(argv), std::move(input), limit});
}

TEST(ProcessRunner, CapturesBothStreamsAndTheExitStatusSeparately) {
  const auto result = run({"sh", "-c", "printf 'to out\\n'; printf 'to err' >&2; exit 3"});
  EXPECT_EQ(result.out, "to out\n");
  EXPECT_EQ(result.err, "to err");
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_FALSE(result.timed_out);
  EXPECT_FALSE(result.succeeded());
}

TEST(ProcessRunner, ArgumentsReachTheProgramVerbatimWithoutAShell) {
  const std::string tricky = "a b; echo injected $(id) `id` $HOME * \"q\" 'x'";
  const auto result = run({"printf", "%s|%s", tricky, "-n"});
  EXPECT_TRUE(result.succeeded());
  EXPECT_EQ(result.out, tricky + "|-n");
}

TEST(ProcessRunner, LargeOutputOnBothStreamsIsCapturedCompletely) {
  // More than a pipe buffer on each stream at once: a runner reading one stream to its end before
  // the other would deadlock here.
  const auto result = run({"sh", "-c",
                           "i=0; while [ $i -lt 20000 ]; do echo out-line-$i; echo err-line-$i >&2;"
                           " i=$((i+1)); done"});
  EXPECT_TRUE(result.succeeded());
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 20000);
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 20000);
  EXPECT_NE(result.out.find("out-line-19999\n"), std::string::npos);
}

TEST(ProcessRunner, InputIsFedToStandardInputAndAbsentInputReadsAsEmpty) {
  const std::string secret = "line one\nzwei é ☃\n";
  EXPECT_EQ(run({"cat"}, secret).out, secret);
  const auto nothing = run({"cat"});
  EXPECT_TRUE(nothing.succeeded());
  EXPECT_EQ(nothing.out, "");
}

TEST(ProcessRunner, MissingProgramIsASpawnErrorWithTheSystemsDescription) {
  for (const std::string program : {"/nonexistent/tool", "quorvel-no-such-tool-anywhere"}) {
    try {
      run({program});
      ADD_FAILURE() << program << " started";
    } catch (const SpawnError& e) {
      EXPECT_STREQ(e.what(), "No such file or directory") << program;
    }
  }
  EXPECT_THROW(run({}), SpawnError);
}

TEST(ProcessRunner, ChildOverItsLimitIsKilledTogetherWithWhatItStarted) {
  TempDir dir;
  const std::string marker = dir.file("grandchild.pid");
  const auto started = std::chrono::steady_clock::now();
  const auto result = run({"sh", "-c", "echo partial; sleep 30 & echo $! > " + marker + "; wait"},
                          std::nullopt, 300ms);
  const auto elapsed = std::chrono::steady_clock::now() - started;

  EXPECT_TRUE(result.timed_out);
  EXPECT_FALSE(result.succeeded());
  EXPECT_EQ(result.out, "partial\n");
  EXPECT_LT(elapsed, 5s);
  const pid_t grandchild = std::stoi(testing_support::read_file(marker));
  // Killed with its group; give the kernel a moment to finish it off (it is not our child, init
  // reaps it).
  bool gone = false;
  for (int i = 0; i < 100 && !gone; ++i) {
    gone = ::kill(grandchild, 0) != 0;
    if (!gone) std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(gone) << "the background sleep survived";
}

// A cancelled ping or traceroute: raising the stop token kills the child and everything it started
// at once, long before its own limit, and the run says it was stopped rather than timed out.
TEST(ProcessRunner, RaisingTheStopKillsTheWholeGroupAtOnce) {
  TempDir dir;
  const std::string marker = dir.file("grandchild.pid");
  std::stop_source stop;
  std::thread canceller([&] {
    // Raised once the grandchild is running, so the kill has a whole group to end.
    for (int i = 0; i < 500 && testing_support::read_file(marker).empty(); ++i) {
      std::this_thread::sleep_for(10ms);
    }
    stop.request_stop();
  });
  const auto result = run_process(
      // The marker comes after "started", so the stop never lands before the line is written.
      ProcessRequest{
          {"sh", "-c", "sleep 120 & child=$!; echo started; echo $child > " + marker + "; wait"},
          std::nullopt,
          120s,
          stop.get_token()});
  canceller.join();

  EXPECT_TRUE(result.stopped);
  EXPECT_FALSE(result.timed_out) << "the child ran to its limit despite the stop";
  EXPECT_FALSE(result.succeeded());
  EXPECT_EQ(result.out, "started\n");
  const pid_t grandchild = std::stoi(testing_support::read_file(marker));
  bool gone = false;
  for (int i = 0; i < 100 && !gone; ++i) {
    gone = ::kill(grandchild, 0) != 0;
    if (!gone) std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(gone) << "the tool's own child survived the stop";

  // A stop raised before the start starts nothing.
  const auto never = run_process(ProcessRequest{
      {"sh", "-c", "touch " + dir.file("ran")}, std::nullopt, 10s, stop.get_token()});
  EXPECT_TRUE(never.stopped);
  EXPECT_FALSE(std::filesystem::exists(dir.file("ran")));
}

TEST(ProcessRunner, ChildSeesOnlyTheThreeStandardDescriptors) {
  // A descriptor the Host opened without close-on-exec must not leak into tools.
  const int leaky = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(leaky, 0);
  const auto result = run({"sh", "-c", "ls /proc/$$/fd"});
  ::close(leaky);
  EXPECT_EQ(result.out, "0\n1\n2\n");
}

// The mask of a "SigBlk:" or "SigIgn:" line of /proc/<pid>/status.
std::uint64_t signal_mask(const std::string& status, const std::string& field) {
  const auto at = status.find(field + ":\t");
  if (at == std::string::npos) return ~0ULL;
  return std::stoull(status.substr(at + field.size() + 2, 16), nullptr, 16);
}

TEST(ProcessRunner, ChildStartsWithDefaultSignalHandling) {
  // The Host ignores SIGPIPE and blocks SIGTERM; a tool must not inherit either.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous {};
  ::sigaction(SIGPIPE, &ignore, &previous);
  sigset_t term;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  sigset_t old_mask;
  ::pthread_sigmask(SIG_BLOCK, &term, &old_mask);

  const auto result = run({"cat", "/proc/self/status"});

  ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  ::sigaction(SIGPIPE, &previous, nullptr);
  const auto bit = [](int signal) { return 1ULL << (signal - 1); };
  EXPECT_EQ(signal_mask(result.out, "SigBlk"), 0u);
  EXPECT_EQ(signal_mask(result.out, "SigIgn") & (bit(SIGPIPE) | bit(SIGTERM) | bit(SIGINT)), 0u);
}

TEST(ProcessRunner, DetachedLaunchReturnsAtOnceAndRefusesMissingPrograms) {
  TempDir dir;
  const std::string marker = dir.file("ran");
  const auto started = std::chrono::steady_clock::now();
  launch_detached({"sh", "-c", "sleep 0.3; touch " + marker});
  EXPECT_LT(std::chrono::steady_clock::now() - started, 250ms);
  for (int i = 0; i < 250 && !std::filesystem::exists(marker); ++i)
    std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(std::filesystem::exists(marker));
  EXPECT_THROW(launch_detached({"/nonexistent/opener"}), SpawnError);
}

}  // namespace
}  // namespace quorvel
