#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "sim/common/http_exchange.hpp"
#include "sim/common/request_table.hpp"

namespace quorvel::sim::luci {

// One row of the kernel's neighbour table as /proc/net/arp prints it.
struct ArpEntry {
  std::string ip;        // empty for an incomplete entry
  std::string hardware;  // as the kernel prints it: lower-case, colons
  std::string device;    // br-lan, eth0.2, wlan0, phy0-ap0, …
};

// What the router holds.
struct LuciState {
  std::string username;
  std::string password;
  // What `ubus call system board` prints (JSON unless a test makes it otherwise).
  std::string board_output;
  std::vector<ArpEntry> arp;
  int reboots = 0;
  // False: luci-mod-rpc is not installed, and LuCI answers 404 at its paths.
  bool rpc_installed = true;
};

// A current OpenWrt release (an E8450 with 23.05) with a few neighbours on the LAN and the radio.
LuciState demo_state(std::string username, std::string password);
// The board description `ubus call system board` prints on the demo router.
std::string demo_board_output();

// LuCI's web server as the console meets it: the landing page and the JSON-RPC endpoints
// /cgi-bin/luci/rpc/auth and /cgi-bin/luci/rpc/sys, with tokens in the query string.
class LuciRouter {
 public:
  LuciRouter(LuciState state, std::function<void()> on_reboot);

  std::vector<Route> request_table();
  HttpResponse not_found(const HttpRequest& request) const;

  LuciState state() const;
  void mutate_state(const std::function<void(LuciState&)>& change);
  // The tokens LuCI would accept now.
  std::set<std::string> session_tokens() const;
  // LuCI forgets every session (its session store lives in RAM): a restart, or a test.
  void expire_sessions();
  std::string state_json() const;

 private:
  HttpResponse landing_page(const HttpRequest& request) const;
  HttpResponse auth_call(const HttpRequest& request);
  HttpResponse sys_call(const HttpRequest& request);

  std::function<void()> on_reboot_;
  mutable std::mutex mutex_;
  LuciState state_;
  std::set<std::string> tokens_;
};

}  // namespace quorvel::sim::luci
