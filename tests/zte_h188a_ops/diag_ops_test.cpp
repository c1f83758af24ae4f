/*
 * Tests the H188A's ping and traceroute operations, which run tools on the local computer through
 * HostTools callbacks instead of through the router. Recording fakes check the target and count
 * passed on. A gate shared between threads checks that a cancellation answers while a tool is
 * still blocked.
 */
#include "routers/zte-h188a/ops/diag_ops.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

#include "routers/contract/adapter_errors.hpp"

namespace {

namespace ops = quorvel::router::h188a::ops;
using quorvel::router::HostTools;
using quorvel::router::OperationFailedException;
using quorvel::router::PlainAdapterError;

struct Calls {
  std::vector<std::pair<std::string, unsigned>> ping;
  std::vector<std::pair<std::string, unsigned>> traceroute;
};

// The lambdas capture calls by reference, so calls must outlive every use of the returned tools.
HostTools recording_tools(Calls& calls) {
  HostTools tools;
  tools.ping = [&calls](const std::string& host, unsigned count, std::stop_token) {
    calls.ping.emplace_back(host, count);
    return "PING " + host;
  };
  tools.traceroute = [&calls](const std::string& host, unsigned hops, std::stop_token) {
    calls.traceroute.emplace_back(host, hops);
    return "traceroute to " + host;
  };
  return tools;
}

TEST(H188aDiagnostics, RunsTheComputersToolsWithTrimmedTarget) {
  Calls calls;
  const auto tools = recording_tools(calls);
  EXPECT_EQ(ops::pingHost(tools, "  example.net \n", {}), "PING example.net");
  EXPECT_EQ(ops::tracerouteHost(tools, "127.0.0.1", {}), "traceroute to 127.0.0.1");
  ASSERT_EQ(calls.ping.size(), 1U);
  // Surrounding spaces and the newline are trimmed before the call, ping gets a count of 4, and
  // traceroute gets 30 as its hop limit.
  EXPECT_EQ(calls.ping[0], (std::pair<std::string, unsigned>{"example.net", 4}));
  ASSERT_EQ(calls.traceroute.size(), 1U);
  EXPECT_EQ(calls.traceroute[0].second, 30U);
}

TEST(H188aDiagnostics, BlankTargetsAndRaisedSignalsRunNothing) {
  Calls calls;
  const auto tools = recording_tools(calls);
  try {
    ops::pingHost(tools, " \t", {});
    ADD_FAILURE();
  } catch (const OperationFailedException& error) {
    EXPECT_STREQ(error.what(), "pingHost: empty target");
  }
  try {
    ops::tracerouteHost(tools, "", {});
    ADD_FAILURE();
  } catch (const OperationFailedException& error) {
    EXPECT_STREQ(error.what(), "tracerouteHost: empty target");
  }
  // An already-stopped token makes both operations throw AbortError before any tool runs, as the
  // empty call lists at the end confirm.
  std::stop_source cancelled;
  cancelled.request_stop();
  for (const auto& call : {ops::pingHost, ops::tracerouteHost}) {
    try {
      call(tools, "127.0.0.1", cancelled.get_token());
      ADD_FAILURE();
    } catch (const PlainAdapterError& error) {
      EXPECT_EQ(error.name(), "AbortError");
      EXPECT_STREQ(error.what(), "Aborted");
    }
  }
  EXPECT_TRUE(calls.ping.empty());
  EXPECT_TRUE(calls.traceroute.empty());
}

TEST(H188aDiagnostics, CancellingWhileTheToolRunsAnswersWithoutWaitingForIt) {
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool released = false;
    bool finished = false;
  };
  // The gate is held by shared pointer, so the tool, which may still be running after the
  // operation returns, keeps it alive.
  auto gate = std::make_shared<Gate>();
  HostTools tools;
  tools.traceroute = [gate](const std::string&, unsigned, std::stop_token) {
    std::unique_lock lock(gate->mutex);
    gate->started = true;
    gate->changed.notify_all();
    // Blocks until released, with a 20-second limit so a broken test cannot hang forever.
    gate->changed.wait_for(lock, std::chrono::seconds(20), [&] { return gate->released; });
    gate->finished = true;
    gate->changed.notify_all();
    return std::string("late output");
  };
  std::stop_source source;
  // Requests the stop only after the tool has started, so the cancellation meets a running tool.
  std::thread canceller([&] {
    std::unique_lock lock(gate->mutex);
    gate->changed.wait(lock, [&] { return gate->started; });
    lock.unlock();
    source.request_stop();
  });
  try {
    ops::tracerouteHost(tools, "127.0.0.1", source.get_token());
    ADD_FAILURE() << "a cancelled traceroute answered";
  } catch (const PlainAdapterError& error) {
    EXPECT_EQ(error.name(), "AbortError");
  }
  canceller.join();
  std::unique_lock lock(gate->mutex);
  EXPECT_FALSE(gate->finished);  // the call came back while the tool was still running
  gate->released = true;
  gate->changed.notify_all();
  // Releasing the tool and waiting for it lets its thread finish before the test ends.
  gate->changed.wait(lock, [&] { return gate->finished; });
}

TEST(H188aDiagnostics, ToolFailuresAndMissingToolsSurface) {
  HostTools tools;
  tools.ping = [](const std::string&, unsigned, std::stop_token) -> std::string {
    throw std::runtime_error("system_ping: host must not start with \"-\"");
  };
  std::stop_source source;  // a live, unraised signal takes the cancellable path
  // The tool's exception reaches the caller unchanged on both the cancellable path and the plain
  // one.
  EXPECT_THROW(ops::pingHost(tools, "-f", source.get_token()), std::runtime_error);
  EXPECT_THROW(ops::pingHost(tools, "-f", {}), std::runtime_error);
  try {
    // With no traceroute callback set, the operation fails with a named message instead of calling
    // an empty function.
    ops::tracerouteHost(tools, "127.0.0.1", {});
    ADD_FAILURE();
  } catch (const OperationFailedException& error) {
    EXPECT_STREQ(error.what(), "tracerouteHost: the tool is not available");
  }
}

}  // namespace
