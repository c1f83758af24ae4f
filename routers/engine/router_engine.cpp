#include "routers/engine/router_engine.hpp"

#include <map>
#include <mutex>
#include <stdexcept>

#include "host/core/args.hpp"
#include "host/core/command_error.hpp"
#include "host/core/log.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/contract/contract_json.hpp"
#include "routers/contract/gateway_address.hpp"
#include "routers/engine/operation_table.hpp"

namespace quorvel::router {
namespace {

// Runs one bound operation and turns whatever the adapter raises into the command's error value.
Json run_translating_errors(const BoundCall& call, RouterAdapter& adapter,
                            const CancelSignal& signal, const std::string& op) {
  try {
    return call(adapter, signal);
  } catch (const RouterError& e) {
    throw JsonCommandError(op + ": " + e.name(), error_to_json(e));
  } catch (const BridgeError&) {
    throw;
  } catch (const std::exception& e) {
    // An adapter fault outside the family: the interface still gets a named error it can show.
    log::error("router_call " + op + " failed unexpectedly: " + e.what());
    throw JsonCommandError(op + ": Error", Json{{"name", "Error"}, {"message", e.what()}});
  }
}

bool is_diagnostic(std::string_view op) {
  return op == "pingHost" || op == "tracerouteHost";
}

}  // namespace

// The stop token of the session's ping or traceroute call in flight. The adapter may run the tool
// on a thread of its own, so the token travels through here rather than along the call.
struct RouterEngine::DiagnosticCall {
  std::mutex mutex;
  std::stop_token current;

  void set(std::stop_token token) {
    std::lock_guard lock(mutex);
    current = std::move(token);
  }
  std::stop_token get() {
    std::lock_guard lock(mutex);
    return current;
  }
};

RouterEngine::RouterEngine(AdapterFactoryTable factories, AdapterContext context,
                           EngineOptions options)
    : factories_(std::move(factories)), context_(std::move(context)), options_(std::move(options)) {
  sweeper_ = std::jthread([this](std::stop_token stop) {
    std::unique_lock lock(sweep_mutex_);
    while (!stop.stop_requested()) {
      sweep_wake_.wait_for(lock, stop, options_.sweep_interval, [] { return false; });
      if (stop.stop_requested()) break;
      lock.unlock();
      close_idle();
      lock.lock();
    }
  });
}

RouterEngine::~RouterEngine() {
  sweeper_.request_stop();
  if (sweeper_.joinable()) sweeper_.join();
}

AdapterContext RouterEngine::session_context(
    const std::shared_ptr<DiagnosticCall>& diagnostic) const {
  const StoppableTools& tools = options_.stoppable_tools;
  if (!tools.ping && !tools.traceroute) return context_;
  HostTools lent;
  // The adapter holds these longer than any call; they hold the diagnostic record, not the engine.
  if (tools.ping) {
    lent.ping = [run = tools.ping, diagnostic](const std::string& host, unsigned count) {
      return run(host, count, diagnostic->get());
    };
  }
  if (tools.traceroute) {
    lent.traceroute = [run = tools.traceroute, diagnostic](const std::string& host, unsigned hops) {
      return run(host, hops, diagnostic->get());
    };
  }
  return AdapterContext{context_.http, std::move(lent)};
}

std::string RouterEngine::open(const std::string& adapterId, const std::string& gatewayIp,
                               const std::string& pageId) {
  const auto factory = factories_.find(adapterId);
  if (factory == factories_.end()) {
    throw PlainCommandError("router_open: unknown adapter id \"" + adapterId + "\"");
  }
  const auto address = normalize_gateway_address(gatewayIp);
  if (address.empty()) throw PlainCommandError("router_open: gatewayIp is empty");

  auto diagnostic = std::make_shared<DiagnosticCall>();
  std::shared_ptr<RouterAdapter> adapter = factory->second(address, session_context(diagnostic));
  if (!adapter) {
    throw BridgeError(BridgeErrorKind::Internal,
                      "router_open: the factory of \"" + adapterId + "\" made no adapter");
  }
  adapter->setGatewayIp(address);
  auto session = sessions_.add(std::move(adapter), pageId);
  {
    std::lock_guard lock(diagnostics_mutex_);
    diagnostics_.emplace(session, std::move(diagnostic));
  }
  log::debug("router_open: " + adapterId + " session " + session);
  return session;
}

std::function<Json()> RouterEngine::prepare_call(const std::string& session, std::string_view op,
                                                 const Json& args,
                                                 const std::optional<std::string>& callId) {
  const Operation* operation = find_operation(op);
  if (operation == nullptr) {
    throw ArgumentError("invalid args for command router_call: unknown operation \"" +
                        std::string(op) + "\"");
  }
  BoundCall bound = operation->bind(args);

  auto adapter = sessions_.use(session);
  if (!adapter) {
    throw PlainCommandError("router_call: unknown session \"" + session +
                            "\" (never opened, or closed)");
  }
  std::shared_ptr<CallTicket> ticket;
  try {
    ticket = calls_->begin(session, callId);
  } catch (const std::invalid_argument& e) {
    throw PlainCommandError(std::string("router_call: ") + e.what());
  }
  std::shared_ptr<DiagnosticCall> diagnostic;
  if (is_diagnostic(op)) {
    std::lock_guard lock(diagnostics_mutex_);
    const auto found = diagnostics_.find(session);
    if (found != diagnostics_.end()) diagnostic = found->second;
  }
  return [bound = std::move(bound), adapter = std::move(adapter), ticket = std::move(ticket),
          diagnostic = std::move(diagnostic), name = std::string(op)] {
    if (!diagnostic) return run_translating_errors(bound, *adapter, ticket->signal(), name);
    diagnostic->set(ticket->signal());
    try {
      return run_translating_errors(bound, *adapter, ticket->signal(), name);
    } catch (const CommandError&) {
      // The stopped tool's own failure may reach the adapter before the cancellation does;
      // either way the caller asked for the stop and is told so.
      if (!ticket->signal().stop_requested()) throw;
      const auto aborted = PlainAdapterError::aborted();
      throw JsonCommandError(name + ": " + aborted.name(), error_to_json(aborted));
    }
  };
}

void RouterEngine::cancel(const std::string& callId) {
  calls_->cancel(callId);
}

void RouterEngine::close(const std::string& session) {
  if (sessions_.remove(session)) forget({session});
}

std::size_t RouterEngine::close_page(const std::string& pageId) {
  const auto closed = sessions_.remove_page(pageId);
  forget(closed);
  if (!closed.empty()) {
    log::debug("router_close_page: closed " + std::to_string(closed.size()) + " session(s)");
  }
  return closed.size();
}

std::size_t RouterEngine::close_idle(SessionTable::Clock::time_point now) {
  const auto closed = sessions_.remove_idle(options_.idle_limit, now);
  forget(closed);
  if (!closed.empty()) {
    log::info("closed " + std::to_string(closed.size()) + " idle router session(s)");
  }
  return closed.size();
}

std::size_t RouterEngine::close_all() {
  const auto closed = sessions_.remove_all();
  forget(closed);
  return closed.size();
}

void RouterEngine::forget(const std::vector<std::string>& sessions) {
  for (const auto& session : sessions) {
    calls_->cancel_session(session);
    std::lock_guard lock(diagnostics_mutex_);
    diagnostics_.erase(session);
  }
}

}  // namespace quorvel::router
