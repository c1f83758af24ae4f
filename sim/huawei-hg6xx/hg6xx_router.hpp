#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sim/common/request_table.hpp"
#include "sim/huawei-hg6xx/hg6xx_state.hpp"

namespace quorvel::sim::hg6xx {

// How the router's sign-in locks after wrong passwords.
struct LockPolicy {
  int threshold = 3;  // wrong passwords in a row before the lock
  std::chrono::milliseconds duration{60000};
};

// The router's side of the protocol over a live state: the request table each of its web
// servers (http and https) serves. Thread-safe.
class Hg6xxRouter {
 public:
  Hg6xxRouter(RouterState initial, LockPolicy lock);

  // The request table of the server speaking `scheme` ("http" or "https").
  std::vector<Route> routes(const std::string& scheme);
  // The router's own 404 page.
  HttpResponse not_found(const HttpRequest& request) const;

  // Called from a handler that accepted a restart order (the simulator restarts its servers).
  void set_restart(std::function<void()> restart) { restart_ = std::move(restart); }
  // A restart ended: every session is gone.
  void on_boot();

  RouterState state() const;
  void mutate_state(const std::function<void(RouterState&)>& change);
  std::string state_json() const;

 private:
  HttpResponse landing_page() const;
  HttpResponse device_info(const HttpRequest& request) const;
  HttpResponse hg6xx_login(const std::string& scheme, const HttpRequest& request);
  HttpResponse hg6xx_logout(const HttpRequest& request);
  HttpResponse hg6xx_reboot(const HttpRequest& request);
  HttpResponse optixstar_token(const std::string& scheme);
  HttpResponse optixstar_login(const std::string& scheme, const HttpRequest& request);
  HttpResponse optixstar_device_page(const HttpRequest& request) const;
  HttpResponse optixstar_reset(const HttpRequest& request);

  // Whether the request carries a session this router handed out. Needs the lock held.
  bool signed_in_locked(const HttpRequest& request) const;
  // A wrong password: counts it and starts the lock at the threshold. Needs the lock held.
  void count_failure_locked();
  bool locked_locked() const;

  mutable std::mutex mutex_;
  RouterState state_;
  const LockPolicy lock_;
  std::function<void()> restart_;
};

}  // namespace quorvel::sim::hg6xx
