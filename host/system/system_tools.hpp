#pragma once

#include <string>

namespace quorvel {

// The programs the system commands run: bare names are looked up on PATH. Tests point these at
// stand-ins or at paths that do not exist.
struct SystemTools {
  std::string ping = "ping";
  std::string traceroute = "traceroute";
  std::string iwgetid = "iwgetid";
  std::string nmcli = "nmcli";
};

}  // namespace quorvel
