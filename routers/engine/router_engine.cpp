/*
 * Opens router sessions, prepares calls on them, and closes sessions by id, by page, when idle, or
 * all at once. prepare_call does its checks on the receiving thread and returns a closure that
 * runs the operation later on a worker. Every way of closing a session also raises the cancel
 * signal of that session's calls still in flight. A background thread closes idle sessions once
 * per sweep interval.
 */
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
    // Errors from the router family keep their JSON form, so the interface can tell which kind of
    // error it received.
    throw JsonCommandError(op + ": " + e.name(), error_to_json(e));
  } catch (const BridgeError&) {
    // Bridge errors pass through unchanged, as the adapter contract allows.
    throw;
  } catch (const std::exception& e) {
    // An adapter fault outside the family: the interface still gets a named error it can show.
    log::error("router_call " + op + " failed unexpectedly: " + e.what());
    throw JsonCommandError(op + ": Error", Json{{"name", "Error"}, {"message", e.what()}});
  }
}

}  // namespace

RouterEngine::RouterEngine(AdapterFactoryTable factories, AdapterContext context,
                           EngineOptions options)
    : factories_(std::move(factories)), context_(std::move(context)), options_(std::move(options)) {
  // The predicate is always false, so each wait lasts the full sweep interval and ends early only
  // when a stop is requested.
  sweeper_ = std::jthread([this](std::stop_token stop) {
    std::unique_lock lock(sweep_mutex_);
    while (!stop.stop_requested()) {
      sweep_wake_.wait_for(lock, stop, options_.sweep_interval, [] { return false; });
      if (stop.stop_requested()) break;
      // The sweep mutex is released while sessions are closed and taken again before the next
      // wait.
      lock.unlock();
      close_idle();
      lock.lock();
    }
  });
}

RouterEngine::~RouterEngine() {
  // Stopping and joining here ensures the sweeper no longer calls close_idle once the destructor
  // body has run.
  sweeper_.request_stop();
  if (sweeper_.joinable()) sweeper_.join();
}

std::string RouterEngine::open(const std::string& adapterId, const std::string& gatewayIp,
                               const std::string& pageId) {
  const auto factory = factories_.find(adapterId);
  if (factory == factories_.end()) {
    throw PlainCommandError("router_open: unknown adapter id \"" + adapterId + "\"");
  }
  const auto address = normalize_gateway_address(gatewayIp);
  // An address that is empty after normalisation is refused before any factory is called.
  if (address.empty()) throw PlainCommandError("router_open: gatewayIp is empty");

  std::shared_ptr<RouterAdapter> adapter = factory->second(address, context_);
  if (!adapter) {
    throw BridgeError(BridgeErrorKind::Internal,
                      "router_open: the factory of \"" + adapterId + "\" made no adapter");
  }
  // The address is set again after construction, because the factory may build an adapter that
  // starts without one.
  adapter->setGatewayIp(address);
  auto session = sessions_.add(std::move(adapter), pageId);
  log::debug("router_open: " + adapterId + " session " + session);
  return session;
}

std::function<Json()> RouterEngine::prepare_call(const std::string& session, std::string_view op,
                                                 const Json& args,
                                                 const std::optional<std::string>& callId) {
  // The operation name and its arguments are checked before the session, so a malformed call is
  // refused as an argument error even when its session is unknown.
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
    // The ticket is begun here rather than on the worker, so a router_cancel that arrives while
    // the call is queued already finds it.
    ticket = calls_->begin(session, callId);
  } catch (const std::invalid_argument& e) {
    throw PlainCommandError(std::string("router_call: ") + e.what());
  }
  // The closure owns the adapter and the ticket. A call outlives the closing of its session, and
  // its table entry ends only when the closure is destroyed.
  return [bound = std::move(bound), adapter = std::move(adapter), ticket = std::move(ticket),
          name = std::string(op)] {
    return run_translating_errors(bound, *adapter, ticket->signal(), name);
  };
}

void RouterEngine::cancel(const std::string& callId) {
  calls_->cancel(callId);
}

void RouterEngine::close(const std::string& session) {
  // Calls are cancelled only when the session was actually removed; an unknown id does nothing.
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
    // This only raises the signal of each call; running calls are not waited for and finish on
    // their own.
    calls_->cancel_session(session);
  }
}

}  // namespace quorvel::router
