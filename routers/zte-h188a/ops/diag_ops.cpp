#include "routers/zte-h188a/ops/diag_ops.hpp"

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "host/core/ascii.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/zte-h188a/ops/text_rules.hpp"

namespace quorvel::router::h188a::ops {

namespace {

// The outcome of a tool run, shared between the caller and the thread that runs the tool, so
// that a cancelled caller can leave while the tool finishes.
struct ToolRun {
  std::mutex mutex;
  std::condition_variable changed;
  bool finished = false;
  bool cancelled = false;
  std::string output;
  std::exception_ptr failure;
};

std::string run_cancellable(std::function<std::string()> tool, const CancelSignal& signal) {
  if (!signal.stop_possible()) return tool();
  auto run = std::make_shared<ToolRun>();
  std::thread([run, tool = std::move(tool)] {
    std::string output;
    std::exception_ptr failure;
    try {
      output = tool();
    } catch (...) {
      failure = std::current_exception();
    }
    std::lock_guard lock(run->mutex);
    run->output = std::move(output);
    run->failure = failure;
    run->finished = true;
    run->changed.notify_all();
  }).detach();
  const std::stop_callback onCancel(signal, [run] {
    std::lock_guard lock(run->mutex);
    run->cancelled = true;
    run->changed.notify_all();
  });
  std::unique_lock lock(run->mutex);
  run->changed.wait(lock, [&] { return run->finished || run->cancelled; });
  // The killed tool's own failure may arrive before the cancellation; the caller asked for the
  // stop either way and is told so.
  if (!run->finished || signal.stop_requested()) throw PlainAdapterError::aborted();
  if (run->failure) std::rethrow_exception(run->failure);
  return run->output;
}

template <class Tool>
std::string run_tool(const char* operation, const Tool& tool, unsigned limit,
                     const std::string& target, const CancelSignal& signal) {
  const std::string host(trim(target));
  if (host.empty())
    throw OperationFailedException::invalid("target", std::string(operation) + ": empty target");
  if (signal.stop_requested()) throw PlainAdapterError::aborted();
  if (!tool) {
    throw OperationFailedException(std::string(operation) + ": the tool is not available");
  }
  return run_cancellable([tool, host, limit, signal] { return tool(host, limit, signal); }, signal);
}

}  // namespace

std::string pingHost(const HostTools& tools, const std::string& target,
                     const CancelSignal& signal) {
  return run_tool("pingHost", tools.ping, 4, target, signal);
}

std::string tracerouteHost(const HostTools& tools, const std::string& target,
                           const CancelSignal& signal) {
  return run_tool("tracerouteHost", tools.traceroute, 30, target, signal);
}

}  // namespace quorvel::router::h188a::ops
