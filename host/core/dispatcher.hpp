#pragma once

#include <string_view>

#include "host/core/command_registry.hpp"
#include "host/core/json.hpp"
#include "host/core/worker_pool.hpp"

namespace quorvel {

// What one command answered: the value, or the error value in its serialised form.
struct Outcome {
  bool ok = false;
  Json payload;

  // The command channel's envelope: {"ok":true,"value":V} or {"ok":false,"error":E}.
  [[nodiscard]] Json envelope() const;
};

class Dispatcher {
 public:
  Dispatcher(const CommandRegistry& registry, WorkerPool& pool) : registry_(registry), pool_(pool) {}

  // Never throws: every failure, including a handler's unexpected exception, becomes an error
  // Outcome. Blocks until the command has finished.
  [[nodiscard]] Outcome dispatch(std::string_view command, const Json& args) const;

 private:
  const CommandRegistry& registry_;
  WorkerPool& pool_;
};

}  // namespace quorvel
