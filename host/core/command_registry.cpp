/*
 * Keeps command entries in a name-ordered map with transparent comparison, so find looks up a
 * string_view without building a string.
 */
#include "host/core/command_registry.hpp"

#include <stdexcept>

namespace quorvel {

void CommandRegistry::add(std::string name, RunMode mode, Decoder decode) {
  // name is copied into the key, not moved, so it is still intact for the error message below.
  const auto [_, inserted] = entries_.emplace(name, CommandEntry{mode, std::move(decode)});
  if (!inserted) throw std::logic_error("command registered twice: " + name);
}

const CommandEntry* CommandRegistry::find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace quorvel
