/*
 * Times round trips of the ping command through a CommandChannel over loopback HTTP. One client
 * first calls serially, then eight threads each call at the same time through their own client.
 * The registry holds only ping, which answers "pong", behind a dispatcher on four workers. The
 * channel is started with a fresh token that every request sends in a header. The goal judges only
 * whether any caller failed and the single caller's median.
 */
#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <vector>

#include "bench/host/host_bench.hpp"
#include "bench/host/latency_stats.hpp"
#include "bench/host/loopback_client.hpp"
#include "host/channel/command_channel.hpp"
#include "host/core/dispatcher.hpp"

namespace quorvel::bench {
namespace {

constexpr int kWarmUpCalls = 300;
constexpr int kSingleCallerCalls = 5000;
constexpr int kConcurrentCallers = 8;
constexpr int kCallsPerConcurrentCaller = 2000;

// Only the fetch is timed. Any answer other than the exact JSON throws after the clock has
// stopped.
void ping_once(LoopbackClient& client, const std::string& url, LatencyStats* stats) {
  // Built once and only read, so all caller threads share the same "{}" body.
  static const std::string no_arguments = "{}";
  const auto start = Clock::now();
  const std::string& answer = client.fetch(url, &no_arguments);
  if (stats) stats->add(Clock::now() - start);
  if (answer != R"({"ok":true,"value":"pong"})") {
    throw std::runtime_error("unexpected ping answer: " + answer);
  }
}

BenchVerdict measure_ping_roundtrip() {
  CommandRegistry registry;
  registry.add("ping", RunMode::Inline,
               [](const Args&) -> Invocation { return [] { return Json("pong"); }; });
  WorkerPool pool(4);
  Dispatcher dispatcher(registry, pool);
  const std::string token = make_channel_token();
  CommandChannel channel(dispatcher, nullptr, ChannelOptions{token, 0});
  channel.start();
  const std::string url = channel.origin() + "/invoke/ping";
  const std::vector<std::string> headers = {"X-Quorvel-Token: " + token,
                                            "Content-Type: application/json"};

  LoopbackClient single(headers);
  // Warm-up calls go through the same client, so its connection is already open when timing
  // starts.
  for (int i = 0; i < kWarmUpCalls; ++i) ping_once(single, url, nullptr);
  LatencyStats one_caller;
  for (int i = 0; i < kSingleCallerCalls; ++i) ping_once(single, url, &one_caller);

  // Each thread writes only its own LatencyStats. They are merged after every thread has joined,
  // so nothing needs a lock.
  std::vector<LatencyStats> per_caller(kConcurrentCallers);
  std::atomic<int> failures{0};
  std::vector<std::thread> callers;
  // The clock starts before the threads are created. Commands per second is the merged sample
  // count divided by these seconds; for example, 16000 calls in 2 s gives 8000 cmd/s.
  const auto start = Clock::now();
  for (int c = 0; c < kConcurrentCallers; ++c) {
    callers.emplace_back([&, c] {
      try {
        LoopbackClient client(headers);
        for (int i = 0; i < kCallsPerConcurrentCaller; ++i) ping_once(client, url, &per_caller[c]);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "ping caller failed: %s\n", e.what());
        ++failures;
      }
    });
  }
  for (auto& caller : callers) caller.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  LatencyStats concurrent;
  for (const auto& stats : per_caller) concurrent.merge(stats);
  // The channel is stopped only after every caller has joined.
  channel.stop();

  std::printf("(1) ping through the command channel (POST /invoke/ping with the token)\n");
  print_figure("one caller, median round trip", one_caller.median(), "us");
  print_figure("one caller, p99 round trip", one_caller.p99(), "us");
  print_figure("8 callers, median round trip", concurrent.median(), "us");
  print_figure("8 callers, p99 round trip", concurrent.p99(), "us");
  print_figure("8 callers, commands per second", static_cast<double>(concurrent.count()) / seconds,
               "cmd/s");
  // The eight-caller figures are printed but not judged; only the single caller's median counts,
  // against 500 us.
  const bool met = failures == 0 && one_caller.median() < 500.0;
  std::printf("  goal: median round trip under 0.5 ms ... %s\n\n", met ? "met" : "NOT met");
  return {failures == 0, met};
}

}  // namespace

// A throw during setup or in the single-caller loop ends here and reports ran as false.
BenchVerdict run_ping_roundtrip() {
  try {
    return measure_ping_roundtrip();
  } catch (const std::exception& e) {
    std::printf("(1) ping through the command channel failed: %s\n\n", e.what());
    return {false, false};
  }
}

}  // namespace quorvel::bench
