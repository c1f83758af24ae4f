/*
 * Exercises the dispatcher end to end. A fixture registers commands whose decoders read arguments
 * and return an Invocation, which later yields Json or throws, and each test sends a name and
 * arguments through dispatch() and checks the Outcome's ok flag and payload. The tests fix the
 * shape of each failure: lookup and argument refusals are bare text naming the command,
 * BridgeError becomes a kind-and-message object, PlainCommandError stays bare text, and any other
 * exception becomes kind Internal. Separate tests check that the registry refuses a duplicate name
 * and that the WorkerPool runs jobs side by side and drains its queue on stop().
 */
#include "host/core/dispatcher.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host/core/command_error.hpp"

namespace quorvel {
namespace {

class DispatcherTest : public ::testing::Test {
 protected:
  // registry_ and pool_ are declared before dispatcher_, so both are fully built when the
  // dispatcher is constructed from them.
  DispatcherTest() : pool_(4), dispatcher_(registry_, pool_) {
    registry_.add("ping", RunMode::Inline,
                  [](const Args&) -> Invocation { return [] { return Json("pong"); }; });
    // Decoding happens before the returned closure runs: "host" is required and "port" falls back
    // to 80, so bad arguments fail here and only the closure increments handler_runs_.
    registry_.add("host_probe", RunMode::Task, [this](const Args& args) -> Invocation {
      auto host = args.required<std::string>("host");
      auto port = args.optional_or<std::uint16_t>("port", 80);
      return [this, host, port] {
        ++handler_runs_;
        return Json{{"host", host}, {"port", port}};
      };
    });
    registry_.add("fails", RunMode::Task, [](const Args&) -> Invocation {
      // A timeout of 10000 is expected to serialise with the bare number as its "message", as the
      // test below checks.
      return []() -> Json { throw BridgeError::timeout(10000); };
    });
    registry_.add("system_like", RunMode::Task, [](const Args&) -> Invocation {
      return []() -> Json { throw PlainCommandError("ping spawn: not found"); };
    });
    registry_.add("explodes", RunMode::Task, [](const Args&) -> Invocation {
      return []() -> Json { throw std::runtime_error("boom"); };
    });
  }

  CommandRegistry registry_;
  WorkerPool pool_;
  Dispatcher dispatcher_;
  // Counts handler bodies that actually ran; it stays 0 while every dispatch is refused during
  // decoding.
  std::atomic<int> handler_runs_{0};
};

TEST_F(DispatcherTest, PingAnswersPongWhateverTheArguments) {
  // Covers an empty object, an object with an unrelated member and a JSON null; ping's decoder
  // ignores its Args, so all three must give "pong".
  for (const Json& args : {Json::object(), Json{{"x", 1}}, Json(nullptr)}) {
    const auto out = dispatcher_.dispatch("ping", args);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.payload, "pong");
  }
}

TEST_F(DispatcherTest, UnknownCommandIsRefusedWithTextNamingIt) {
  const auto out = dispatcher_.dispatch("no_such_command", Json::object());
  EXPECT_FALSE(out.ok);
  ASSERT_TRUE(out.payload.is_string());
  EXPECT_NE(out.payload.get<std::string>().find("no_such_command"), std::string::npos);
}

TEST_F(DispatcherTest, BadArgumentsAreRefusedBeforeTheHandlerRuns) {
  struct Case {
    const char* name;
    Json args;
    const char* mentions;
  };
  // Each case names the text the refusal must contain. 70000 exceeds the 65535 ceiling of
  // std::uint16_t and -1 cannot be unsigned, while an array has no member at fault, so that case
  // only needs to name the command.
  const Case cases[] = {
      {"missing required", Json::object(), "host"},
      {"explicit null counts as absent", Json{{"host", nullptr}}, "host"},
      {"wrong type", Json{{"host", 5}}, "host"},
      {"negative unsigned", Json{{"host", "a"}, {"port", -1}}, "port"},
      {"out of range", Json{{"host", "a"}, {"port", 70000}}, "port"},
      {"not an object", Json::array({1, 2}), "host_probe"},
  };
  for (const auto& c : cases) {
    const auto out = dispatcher_.dispatch("host_probe", c.args);
    EXPECT_FALSE(out.ok) << c.name;
    ASSERT_TRUE(out.payload.is_string()) << c.name;
    EXPECT_NE(out.payload.get<std::string>().find(c.mentions), std::string::npos) << c.name;
    EXPECT_NE(out.payload.get<std::string>().find("host_probe"), std::string::npos) << c.name;
  }
  // Zero runs shows that every case was stopped while decoding, before any handler closure
  // executed.
  EXPECT_EQ(handler_runs_, 0);
}

TEST_F(DispatcherTest, NullOptionalArgumentTakesItsDefault) {
  // A null optional member is treated like an absent one, so optional_or supplies 80.
  const auto out = dispatcher_.dispatch("host_probe", Json{{"host", "h"}, {"port", nullptr}});
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.payload["port"], 80);
  EXPECT_EQ(handler_runs_, 1);
}

TEST_F(DispatcherTest, BridgeErrorsSerialiseKindThenMessage) {
  const auto out = dispatcher_.dispatch("fails", Json::object());
  EXPECT_FALSE(out.ok);
  // The exact dump fixes both member names and shows a timeout carrying its number as message,
  // while the Probe case below carries text.
  EXPECT_EQ(out.payload.dump(), R"({"kind":"Timeout","message":10000})");
  EXPECT_EQ(BridgeError(BridgeErrorKind::Probe, "resolve: x").value().dump(),
            R"({"kind":"Probe","message":"resolve: x"})");
}

TEST_F(DispatcherTest, SystemCommandErrorsAreBareText) {
  const auto out = dispatcher_.dispatch("system_like", Json::object());
  // The exception's text becomes the whole payload, with no kind wrapper.
  EXPECT_EQ(out.payload, "ping spawn: not found");
}

TEST_F(DispatcherTest, UnexpectedHandlerExceptionBecomesInternal) {
  const auto out = dispatcher_.dispatch("explodes", Json::object());
  EXPECT_FALSE(out.ok);
  // An ordinary std::runtime_error is wrapped as kind Internal with its what() text as the
  // message.
  EXPECT_EQ(out.payload["kind"], "Internal");
  EXPECT_EQ(out.payload["message"], "boom");
  // The dispatcher is still usable afterwards.
  EXPECT_TRUE(dispatcher_.dispatch("ping", Json::object()).ok);
}

TEST_F(DispatcherTest, EnvelopeCarriesValueOrError) {
  // envelope() wraps a success as ok plus value and a failure as ok plus error, each holding the
  // payload dispatch() produced.
  EXPECT_EQ(dispatcher_.dispatch("ping", {}).envelope().dump(), R"({"ok":true,"value":"pong"})");
  EXPECT_EQ(dispatcher_.dispatch("fails", {}).envelope().dump(),
            R"({"ok":false,"error":{"kind":"Timeout","message":10000}})");
}

TEST(CommandRegistryTest, RegisteringANameTwiceIsAProgrammingError) {
  CommandRegistry registry;
  auto decode = [](const Args&) -> Invocation { return [] { return Json(); }; };
  registry.add("ping", RunMode::Inline, decode);
  // The second add throws std::logic_error even though the mode and decoder are identical.
  EXPECT_THROW(registry.add("ping", RunMode::Inline, decode), std::logic_error);
}

TEST(WorkerPoolTest, TasksRunConcurrently) {
  WorkerPool pool(4);
  std::atomic<int> inside{0};
  std::atomic<int> peak{0};
  std::vector<std::future<void>> done;
  for (int i = 0; i < 4; ++i) {
    done.push_back(pool.submit([&] {
      // peak records the most jobs inside at once; the compare-exchange loop only ever raises it
      // and retries when another thread changed it between the load and the exchange.
      const int now = ++inside;
      int seen = peak.load();
      while (now > seen && !peak.compare_exchange_weak(seen, now)) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      --inside;
    }));
  }
  for (auto& f : done) f.get();
  // With four workers and 50 ms sleeps, a peak above 1 shows that at least two jobs overlapped.
  EXPECT_GT(peak.load(), 1);
}

// The Host's ordered exit: stop() returns only after the job in progress and those already
// queued have run, so nothing they use is torn down under them.
TEST(WorkerPoolStop, FinishesTheJobsItHasThenJoins) {
  std::atomic<int> finished{0};
  // One worker makes the three 20 ms jobs run one after another, so stop() is normally called
  // while later jobs are still queued; a count of 3 shows they were run, not dropped.
  WorkerPool pool(1);
  for (int i = 0; i < 3; ++i) {
    pool.submit([&finished] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ++finished;
    });
  }
  pool.stop();
  EXPECT_EQ(finished.load(), 3);
  pool.stop();  // a second stop (and the destructor after it) is harmless
}

}  // namespace
}  // namespace quorvel
