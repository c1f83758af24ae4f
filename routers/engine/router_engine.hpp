#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/core/json.hpp"
#include "routers/contract/adapter_context.hpp"
#include "routers/contract/adapter_factory.hpp"
#include "routers/engine/call_table.hpp"
#include "routers/engine/session_table.hpp"

namespace quorvel::router {

// Runs adapters on behalf of the interface: one session per opened adapter, operations called
// by their contract names with JSON arguments, answers and errors in the contract's JSON form.
class RouterEngine {
 public:
  RouterEngine(AdapterFactoryTable factories, AdapterContext context);

  // A new, signed-out adapter of that registry id for that address; answers its session id.
  // Throws PlainCommandError for an unknown id or an empty address.
  std::string open(const std::string& adapterId, const std::string& gatewayIp);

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

  // What every adapter of this engine is lent (the HTTP client table among it).
  [[nodiscard]] const AdapterContext& context() const { return context_; }

 private:
  AdapterFactoryTable factories_;
  AdapterContext context_;
  SessionTable sessions_;
  std::shared_ptr<CallTable> calls_ = std::make_shared<CallTable>();
};

}  // namespace quorvel::router
