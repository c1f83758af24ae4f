#pragma once

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace quorvel::sim::hg6xx {

// The models this simulator plays. The first four share the HG6xx web login; the OptiXstar has
// its own token login and pages.
enum class Model { hg6xx, dg8045, echolife, dn8245v, optixstar };

// The simulator's name for the model, also the console's adapter id ("huawei-echolife").
std::string_view model_name(Model model);
std::optional<Model> model_named(std::string_view name);

// What /api/system/deviceinfo tells about the router.
struct DeviceInfo {
  std::string deviceName;
  std::string softwareVersion;
  std::string manufacturer = "Huawei";
  std::string serialNumber;
  std::string hardwareVersion;
  std::string productClass;
};

// The demo identity of each model.
DeviceInfo demo_device_info(Model model);

// Answers a real router of the model gives on some firmware, chosen by tests.
struct RouterQuirks {
  // The device-information endpoint answers 404 (older firmware).
  bool hide_device_info = false;
  // The http login answers this status instead of logging in (a firmware that logs in on https
  // only answers 503 on http); 0: the http login works.
  int http_login_status = 0;
  // The HG6xx login refuses every attempt with a CSRF error category (newer firmware).
  bool require_csrf = false;
  // The HG6xx login accepts the password but sets no session cookie (a login served elsewhere).
  bool omit_session_cookie = false;
  // The OptiXstar logs in without a cookie and redirects to its index page.
  bool optixstar_cookieless = false;
  // The OptiXstar serves its token and login on https only.
  bool optixstar_https_only = false;
};

// Everything the router holds. The simulator guards it with one lock.
struct RouterState {
  Model model = Model::hg6xx;
  DeviceInfo device;
  std::string username;
  std::string password;
  RouterQuirks quirks;

  std::set<std::string> sessions;   // session cookie values of signed-in admins
  std::string login_token;          // OptiXstar: the token its login form must carry
  bool cookieless_session = false;  // OptiXstar: a cookieless login is open
  int failed_logins = 0;            // wrong passwords in a row
  std::optional<std::chrono::steady_clock::time_point> locked_until;
  int logins = 0;
  int reboots = 0;
  std::string last_login_scheme;  // "http" or "https" of the last successful login
};

// The state as the state endpoint serves it (no passwords, no session values).
std::string state_json(const RouterState& state);

}  // namespace quorvel::sim::hg6xx
