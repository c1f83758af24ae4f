// How long a session and the tools it starts live: sessions end with their page or after an idle
// limit, freeing the adapter and the password it keeps; a cancelled diagnostic stops its tool.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "host/core/command_error.hpp"
#include "host/core/dispatcher.hpp"
#include "host/http/http_bridge.hpp"
#include "routers/engine/engine_commands.hpp"
#include "tests/router_engine/engine_calls.hpp"
#include "tests/router_engine/fake_adapter.hpp"

namespace quorvel::router {
namespace {

using testing::FakeAdapter;
using testing::FakeLog;
using namespace std::chrono_literals;

// A model whose ping runs the computer's tool on a thread of its own and leaves it behind when
// cancelled, as adapters that wait on a tool do: only the engine's stop can end the tool.
class ToolAdapter : public FakeAdapter {
 public:
  // The tools come from the context the engine passes to the factory, so this adapter pings with
  // whatever tool the test installed.
  ToolAdapter(std::shared_ptr<FakeLog> log, HostTools tools)
      : FakeAdapter(std::move(log)), tools_(std::move(tools)) {}

  // The tool runs on a detached thread that holds its own copies of the tool, the target, the
  // promise and the signal, so it can outlive this method. The method polls every 5 ms and throws
  // aborted as soon as stop is requested, without waiting for the tool. After that, only the stop
  // on the signal handed to the tool can end the tool.
  std::string pingHost(const std::string& target, CancelSignal signal) override {
    auto answer = std::make_shared<std::promise<std::string>>();
    auto result = answer->get_future();
    std::thread([tool = tools_.ping, target, answer, signal] {
      try {
        answer->set_value(tool(target, 4, signal));
      } catch (...) {
        // The tool's exception is stored in the promise, so result.get() rethrows it on the
        // calling thread.
        answer->set_exception(std::current_exception());
      }
    }).detach();
    while (result.wait_for(5ms) != std::future_status::ready) {
      if (signal.stop_requested()) throw PlainAdapterError::aborted();
    }
    // The stopped tool's own failure may come first; a cancelled call is an abort all the same.
    if (signal.stop_requested()) throw PlainAdapterError::aborted();
    return result.get();
  }

 private:
  HostTools tools_;
};

// A stand-in for the ping tool: runs until stopped (or a minute), and says which it was.
struct ToolRecord {
  // Guards every field below; each change is followed by a notify on changed so wait_for_tool can
  // check its condition again.
  std::mutex mutex;
  std::condition_variable changed;
  // running counts tool runs in progress, and stopped counts the runs ended by a stop request
  // rather than by the 60 s limit.
  int running = 0;
  int stopped = 0;
  std::stop_token last_token;
};

class SessionLifetimeTest : public ::testing::Test {
 protected:
  // Must run at the start of each test, before any open or call, because the engine and its
  // commands are only built and registered here.
  void start(EngineOptions options) {
    auto record = record_;
    HostTools tools;
    // The fake ping tool marks itself running and waits up to 60 s. Its wait predicate is always
    // false, so only a stop request or the timeout ends the wait.
    tools.ping = [record](const std::string&, unsigned, std::stop_token stop) {
      std::unique_lock lock(record->mutex);
      ++record->running;
      record->last_token = stop;
      record->changed.notify_all();
      const bool was_stopped =
          std::condition_variable_any().wait_for(lock, stop, 60s, [] { return false; });
      (void)was_stopped;
      --record->running;
      // The wait's result is ignored; the token itself decides whether the run counts as stopped.
      const bool stopped = stop.stop_requested();
      if (stopped) ++record->stopped;
      record->changed.notify_all();
      // As the Host's tools do: a stopped run is a failure, not an answer.
      if (stopped) throw PlainCommandError("system_ping: stopped");
      return std::string("PING done");
    };
    AdapterFactoryTable factories;
    factories.emplace("fake-model", [log = log_](const std::string&, const AdapterContext&) {
      return std::make_unique<FakeAdapter>(log);
    });
    factories.emplace("tool-model",
                      [log = log_](const std::string&, const AdapterContext& context) {
                        return std::make_unique<ToolAdapter>(log, context.tools);
                      });
    engine_ = std::make_shared<RouterEngine>(
        std::move(factories), AdapterContext{http_, std::move(tools)}, std::move(options));
    register_router_engine_commands(registry_, engine_);
  }

  Outcome run(std::string_view command, const Json& args) {
    return dispatcher_.dispatch(command, args);
  }

  std::string open(const char* model, const std::optional<std::string>& page = std::nullopt) {
    return testing::open_session(dispatcher_, model, "192.168.1.1", page);
  }

  Outcome call(const std::string& session, const char* op, Json args = Json::array(),
               std::optional<std::string> call_id = std::nullopt) {
    return testing::call_operation(dispatcher_, session, op, std::move(args), call_id);
  }

  // Waits up to 30 s under the record's mutex. It returns false on timeout, so an ASSERT can fail
  // instead of the test hanging.
  bool wait_for_tool(const std::function<bool(const ToolRecord&)>& condition) {
    std::unique_lock lock(record_->mutex);
    return record_->changed.wait_for(lock, 30s, [&] { return condition(*record_); });
  }

  std::shared_ptr<FakeLog> log_ = std::make_shared<FakeLog>();
  std::shared_ptr<ToolRecord> record_ = std::make_shared<ToolRecord>();
  http::HttpState http_;
  CommandRegistry registry_;
  WorkerPool pool_{4};
  Dispatcher dispatcher_{registry_, pool_};
  // Kept so tests can call close_idle and open_sessions on the engine directly.
  std::shared_ptr<RouterEngine> engine_;
};

TEST_F(SessionLifetimeTest, AnIdleSessionIsClosedAndItsAdapterFreed) {
  EngineOptions options;
  options.idle_limit = 10min;
  options.sweep_interval = 10min;  // swept by hand below, at chosen times
  start(options);
  const auto idle = open("fake-model");
  const auto busy = open("fake-model");
  ASSERT_TRUE(call(idle, "authenticate", Json::array({"admin", "good"})).ok);
  EXPECT_EQ(log_->adapters_alive, 2);

  const auto now = SessionTable::Clock::now();
  // now is taken after both sessions were opened and used. Nine minutes later neither has been
  // idle past the ten-minute limit.
  EXPECT_EQ(engine_->close_idle(now + 9min), 0u) << "closed before its limit";
  // At ten minutes and one second both sessions are past the limit. Having signed in does not
  // protect a session, and an unused one is closed too.
  EXPECT_EQ(engine_->close_idle(now + 10min + 1s), 2u);
  EXPECT_EQ(log_->adapters_alive, 0) << "an idle adapter (and its password) is still held";

  const auto after = call(idle, "isAuthenticated");
  EXPECT_FALSE(after.ok);
  EXPECT_EQ(after.payload,
            "router_call: unknown session \"" + idle + "\" (never opened, or closed)");
  EXPECT_FALSE(call(busy, "isAuthenticated").ok);
}

// add stamps each session with t0 and use refreshes the stamp; use of an unknown id answers false.
// remove_idle takes only sessions strictly past the limit: at t0+10min none go. At t0+11min the
// untouched one goes, 11 minutes idle. The used one, refreshed at 8 minutes, goes at t0+18min+1s,
// when it has been idle 10min+1s.
TEST(SessionTableIdle, EachUseStartsTheIdleTimeAgain) {
  SessionTable table;
  const auto log = std::make_shared<FakeLog>();
  const auto t0 = SessionTable::Clock::now();
  const auto idle = table.add(std::make_shared<FakeAdapter>(log), "page", t0);
  const auto used = table.add(std::make_shared<FakeAdapter>(log), "page", t0);
  EXPECT_TRUE(table.use(used, t0 + 8min));
  EXPECT_FALSE(table.use("no-such-session", t0 + 8min));

  EXPECT_EQ(table.remove_idle(10min, t0 + 10min), std::vector<std::string>{})
      << "exactly at the limit is not past it";
  EXPECT_EQ(table.remove_idle(10min, t0 + 11min), std::vector<std::string>{idle});
  EXPECT_EQ(table.remove_idle(10min, t0 + 18min + 1s), std::vector<std::string>{used});
  // The table held the only reference to each adapter, so removing a session destroyed its
  // adapter.
  EXPECT_EQ(log->adapters_alive, 0);
}

TEST_F(SessionLifetimeTest, TheSweepRunsByItself) {
  EngineOptions options;
  options.idle_limit = 1ms;
  options.sweep_interval = 5ms;
  start(options);
  open("fake-model");
  // Polls every 10 ms up to 3000 times, about 30 s, so a slow machine still sees the 5 ms sweep
  // close the session.
  for (int i = 0; i < 3000 && log_->adapters_alive != 0; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(log_->adapters_alive, 0);
  EXPECT_EQ(engine_->open_sessions(), 0u);
}

// router_close_page closes only the sessions opened with that pageId and answers how many it
// closed. Sessions of other pages and those opened without a page survive.
TEST_F(SessionLifetimeTest, ClosingAPageClosesOnlyItsOwnSessions) {
  start({});
  const auto first = open("fake-model", "page-a");
  const auto second = open("fake-model", "page-a");
  const auto other = open("fake-model", "page-b");
  const auto unowned = open("fake-model");
  EXPECT_EQ(log_->adapters_alive, 4);

  const auto closed = run("router_close_page", {{"pageId", "page-a"}});
  ASSERT_TRUE(closed.ok) << closed.payload.dump();
  EXPECT_EQ(closed.payload, 2);
  EXPECT_EQ(log_->adapters_alive, 2);
  EXPECT_FALSE(call(first, "isAuthenticated").ok);
  EXPECT_FALSE(call(second, "isAuthenticated").ok);
  EXPECT_TRUE(call(other, "isAuthenticated").ok);
  EXPECT_TRUE(call(unowned, "isAuthenticated").ok);

  // An empty page id is nobody's page; a page id is required.
  EXPECT_EQ(run("router_close_page", {{"pageId", ""}}).payload, 0);
  // A missing pageId is refused by argument checking and closes nothing.
  EXPECT_FALSE(run("router_close_page", Json::object()).ok);
  EXPECT_EQ(log_->adapters_alive, 2);
}

// The cancel ends ToolAdapter's call through its polling loop. The tool, still on its detached
// thread, gets the same stop and records itself as stopped.
TEST_F(SessionLifetimeTest, CancellingAPingStopsItsToolAtOnce) {
  start({});
  const auto session = open("tool-model");
  auto ping = std::async(std::launch::async, [&] {
    return call(session, "pingHost", Json::array({"192.0.2.1"}), "ping-1");
  });
  ASSERT_TRUE(wait_for_tool([](const ToolRecord& r) { return r.running == 1; }));

  EXPECT_TRUE(run("router_cancel", {{"callId", "ping-1"}}).ok);
  ASSERT_EQ(ping.wait_for(30s), std::future_status::ready);
  const auto cancelled = ping.get();
  ASSERT_TRUE(cancelled.payload.is_object()) << cancelled.payload.dump();
  EXPECT_EQ(cancelled.payload["name"], "AbortError");
  // The tool, left behind on the adapter's own thread, was stopped rather than left to run.
  EXPECT_TRUE(wait_for_tool([](const ToolRecord& r) { return r.running == 0; }));
  // stopped was raised under the lock before running reached 0, which the wait above has already
  // seen.
  EXPECT_EQ(record_->stopped, 1);
}

// Closing the page ends the session and aborts its in-flight call. The stop also reaches the tool,
// which records exactly one stopped run.
TEST_F(SessionLifetimeTest, ClosingTheSessionStopsItsRunningTool) {
  start({});
  const auto session = open("tool-model", "page-a");
  auto ping = std::async(std::launch::async, [&] {
    return call(session, "pingHost", Json::array({"192.0.2.1"}), "ping-2");
  });
  ASSERT_TRUE(wait_for_tool([](const ToolRecord& r) { return r.running == 1; }));

  EXPECT_TRUE(run("router_close_page", {{"pageId", "page-a"}}).ok);
  ASSERT_EQ(ping.wait_for(30s), std::future_status::ready);
  EXPECT_TRUE(wait_for_tool([](const ToolRecord& r) { return r.running == 0; }));
  EXPECT_EQ(record_->stopped, 1);
}

}  // namespace
}  // namespace quorvel::router
