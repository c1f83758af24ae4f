#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/core/command_registry.hpp"

namespace quorvel {

// What the process was started with, so that a restart can start it the same way.
struct LaunchCommand {
  std::vector<std::string> argv;
  // Ends the process in order: the owner stops the command channel and the workers, then returns
  // the code from main. Unset, "plugin:process|exit" ends the process directly.
  std::function<void(int code)> request_exit;
};

// "plugin:shell|open", "plugin:process|exit" and "plugin:process|restart".
void register_shell_services(CommandRegistry& registry, LaunchCommand launch);

// Only these schemes leave the console for the system's handlers; anything else (file:, custom
// schemes) could start arbitrary programs.
bool is_openable_url(const std::string& url);

// Opens an http, https, mailto or tel address in the system's own program for it (the window's
// link handling and "plugin:shell|open" both come here). Throws BridgeError for any other
// address or when the opener cannot be started.
void open_externally(const std::string& url);

}  // namespace quorvel
