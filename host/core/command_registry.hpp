#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "host/core/args.hpp"
#include "host/core/json.hpp"

namespace quorvel {

enum class RunMode { Inline, Task };

// The handler proper, bound to already decoded arguments; answers the command's value or throws a
// CommandError.
using Invocation = std::function<Json()>;

// Decodes the named arguments (throwing ArgumentError) and binds them to the handler. Decoding
// runs on the receiving thread, so a bad argument is refused before any handler work starts.
using Decoder = std::function<Invocation(const Args&)>;

struct CommandEntry {
  RunMode mode;
  Decoder decode;
};

class CommandRegistry {
 public:
  // Registering a name twice is a programming error and aborts start-up.
  void add(std::string name, RunMode mode, Decoder decode);
  [[nodiscard]] const CommandEntry* find(std::string_view name) const;
  [[nodiscard]] std::size_t size() const { return entries_.size(); }

 private:
  std::map<std::string, CommandEntry, std::less<>> entries_;
};

}  // namespace quorvel
