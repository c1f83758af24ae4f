/*
 * Turns one named command with JSON arguments into an Outcome. It looks up the registry entry,
 * checks that the arguments form an object, and runs the entry's decoder on the calling thread.
 * The bound invocation then runs either inline or on the worker pool, and the call waits for it to
 * finish. run_guarded maps every exception a handler throws into an error payload, so no failure
 * escapes dispatch.
 */
#include "host/core/dispatcher.hpp"

#include <exception>
#include <string>

#include "host/core/command_error.hpp"
#include "host/core/log.hpp"

namespace quorvel {
namespace {

Outcome failure(Json error) { return Outcome{false, std::move(error)}; }

Outcome run_guarded(const Invocation& invocation, std::string_view command) {
  try {
    return Outcome{true, invocation()};
  } catch (const CommandError& e) {
    log::debug(std::string(command) + " failed: " + e.what());
    return failure(e.value());
  } catch (const std::exception& e) {
    log::error(std::string(command) + " failed unexpectedly: " + e.what());
    // Any exception that is not a CommandError is wrapped as Internal, with its what() text as the
    // message.
    return failure(BridgeError(BridgeErrorKind::Internal, e.what()).value());
  } catch (...) {
    log::error(std::string(command) + " failed with an unknown exception");
    return failure(BridgeError(BridgeErrorKind::Internal, "unknown failure").value());
  }
}

}  // namespace

Json Outcome::envelope() const {
  Json out = Json::object();
  out["ok"] = ok;
  out[ok ? "value" : "error"] = payload;
  return out;
}

Outcome Dispatcher::dispatch(std::string_view command, const Json& args) const {
  const CommandEntry* entry = registry_.find(command);
  if (entry == nullptr) return failure("unknown command: " + std::string(command));

  // Missing or null arguments are read as an empty object, so a command whose arguments are all
  // optional can be sent with none.
  static const Json empty = Json::object();
  const Json& named = args.is_null() ? empty : args;
  if (!named.is_object()) {
    return failure("invalid args for command " + std::string(command) +
                   ": the arguments must be a JSON object");
  }

  Invocation invocation;
  try {
    invocation = entry->decode(Args(named, command));
  } catch (const ArgumentError& e) {
    // Decoder failures come back as bare text, like the dispatcher's own refusals, and the handler
    // never starts.
    return failure(e.what());
  } catch (const CommandError& e) {
    return failure(e.value());
  }

  if (entry->mode == RunMode::Inline) return run_guarded(invocation, command);
  try {
    // The lambda captures invocation by reference; get() blocks until the job has run, so the
    // local outlives its use. run_guarded catches everything a handler throws, so the catch below
    // only sees failures of the pool or the future itself.
    return pool_.submit([&invocation, command] { return run_guarded(invocation, command); }).get();
  } catch (const std::exception& e) {
    return failure(BridgeError(BridgeErrorKind::Internal, std::string("task failed: ") + e.what()).value());
  }
}

}  // namespace quorvel
