#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::sim {

// What the command line says about any simulated router.
struct LaunchOptions {
  std::string bind_address = "127.0.0.2";
  int port = 8443;
  bool use_tls = true;
  bool allow_non_loopback = false;
  std::string username;  // already defaulted to the family's demo credentials
  std::string password;
  std::chrono::seconds reboot_downtime{15};
  std::optional<int> control_port;
  // Where to write the firmware public key, for families whose console adapter needs one.
  std::optional<std::string> pubkey_out;
};

// A simulated router started from the command line, listening; it stops when destroyed.
class LaunchedRouter {
 public:
  virtual ~LaunchedRouter() = default;
  virtual std::string base_url() const = 0;
  virtual std::optional<int> control_port() const = 0;
  // More lines for the ready message, after the router line (say where a key was written).
  virtual std::vector<std::string> extra_lines() const { return {}; }
};

// One row of the families quorvel-sim can start.
struct Family {
  std::string_view name;                      // "zte-h188a", what --family takes
  std::vector<std::string_view> adapter_ids;  // the console's adapter ids it stands in for
  std::string_view label;        // "ZTE H188A": starts the router line that scripts wait for
  std::string_view short_label;  // "H188A": starts the family's other lines
  std::string_view default_user;
  std::string_view default_password;
  // Throws with the reason when the router cannot start.
  std::unique_ptr<LaunchedRouter> (*launch)(const LaunchOptions& options);
};

// Every family, the default first.
const std::vector<Family>& families();
// The family called name, or standing in for the adapter id name; none when it is unknown.
const Family* find_family(std::string_view name);
// "zte-h188a (zte-h188a-v6), …": the known names, for error messages.
std::string known_families();

}  // namespace quorvel::sim
