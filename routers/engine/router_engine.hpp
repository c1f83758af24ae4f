#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "host/core/json.hpp"
#include "routers/contract/adapter_context.hpp"
#include "routers/contract/adapter_factory.hpp"
#include "routers/engine/call_table.hpp"
#include "routers/engine/session_table.hpp"

namespace quorvel::router {

struct EngineOptions {
  // A session without a call for this long is closed. The page's heartbeat calls every 240 s,
  // so only a session whose page went away without closing it (a crash, a lost unload) gets here.
  std::chrono::milliseconds idle_limit = std::chrono::minutes(30);
  // How often idle sessions are looked for.
  std::chrono::milliseconds sweep_interval = std::chrono::minutes(1);
};

// Runs adapters on behalf of the interface: one session per opened adapter, operations called
// by their contract names with JSON arguments, answers and errors in the contract's JSON form.
class RouterEngine {
 public:
  RouterEngine(AdapterFactoryTable factories, AdapterContext context, EngineOptions options = {});
  ~RouterEngine();
  RouterEngine(const RouterEngine&) = delete;
  RouterEngine& operator=(const RouterEngine&) = delete;

  // A new, signed-out adapter of that registry id for that address; answers its session id.
  // The session belongs to `pageId` (see close_page). Throws PlainCommandError for an unknown id
  // or an empty address.
  std::string open(const std::string& adapterId, const std::string& gatewayIp,
                   const std::string& pageId = {});

  // Checks the session, the operation and its arguments now, and answers the call to run later
  // (on a worker). Throws ArgumentError for a bad operation or argument, PlainCommandError for
  // an unknown session or a call id already in flight. The call answers the operation's result
  // as JSON; it throws JsonCommandError with the error record when the adapter fails, or lets a
  // BridgeError pass.
  std::function<Json()> prepare_call(const std::string& session, std::string_view op,
                                     const Json& args, const std::optional<std::string>& callId);

  // Raises the cancellation of the call with that id (nothing happens for a finished one).
  void cancel(const std::string& callId);

  // Forgets the session and raises the cancellation of its calls still running.
  void close(const std::string& session);

  // Closes every session the page with that id opened (the page is going away); answers how many.
  std::size_t close_page(const std::string& pageId);

  // Closes every session (the process is ending); answers how many.
  std::size_t close_all();

  // Closes every session idle longer than the limit; answers how many. Runs by itself every
  // sweep interval.
  std::size_t close_idle(SessionTable::Clock::time_point now = SessionTable::Clock::now());

  [[nodiscard]] std::size_t open_sessions() const { return sessions_.size(); }

  // What every adapter of this engine is lent (the HTTP client table among it).
  [[nodiscard]] const AdapterContext& context() const { return context_; }

 private:
  void forget(const std::vector<std::string>& sessions);

  AdapterFactoryTable factories_;
  AdapterContext context_;
  EngineOptions options_;
  SessionTable sessions_;
  std::shared_ptr<CallTable> calls_ = std::make_shared<CallTable>();
  std::mutex sweep_mutex_;
  std::condition_variable_any sweep_wake_;
  std::jthread sweeper_;  // last: stops (and is joined) before the tables above go away
};

}  // namespace quorvel::router
