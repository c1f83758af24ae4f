#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sim/common/http_exchange.hpp"
#include "sim/common/request_table.hpp"

namespace quorvel::sim::fseries {

// What the gateway holds.
struct FSeriesState {
  std::string username;
  std::string password;
  std::string model = "ZXHN F670L";
  std::string serial_number = "ZTEGC8F21A37";
  std::string hardware_version = "V9.0";
  std::string software_version = "V9.0.11P1N12";
  std::string boot_version = "V9.0.11P1N12";
  int reboots = 0;
  int logins = 0;
  int logouts = 0;
  int failed_logins = 0;  // wrong passwords in a row
};

// How this firmware writes its loginData answers.
enum class AnswerStyle {
  Json,         // {"sess_token":"…", …}
  QueryString,  // sess_token=…&lockingTime=0
};

struct RouterConfig {
  // Wrong passwords in a row before the sign-in is locked, and for how long.
  int lock_threshold = 3;
  std::chrono::seconds locking_time{60};
  AnswerStyle bootstrap_style = AnswerStyle::Json;
  // The salt between double quotes inside its element (some firmware), or bare.
  bool quoted_salt = false;
  std::function<void()> on_reboot;
};

// The gateway's web server as the console meets it: the landing page, the loginData interface
// (bootstrap token, salt, salted SHA-256 login, logout), the device-information page and the
// restart form. Sessions are keyed by the SID cookie the first loginData answer sets; forms
// must carry the session's token as _sessionTOKEN.
class FSeriesRouter {
 public:
  FSeriesRouter(RouterConfig config, FSeriesState state);

  std::vector<Route> request_table();
  HttpResponse not_found(const HttpRequest& request) const;

  FSeriesState state() const;
  void mutate_state(const std::function<void(FSeriesState&)>& change);
  // The session tokens the gateway would accept now, by SID.
  std::map<std::string, std::string> session_tokens() const;
  // The bootstrap tokens handed out and not used yet, by SID.
  std::map<std::string, std::string> bootstrap_tokens() const;
  // A restart: every session and every started sign-in is forgotten.
  void forget_sessions();
  std::string state_json() const;

 private:
  struct Pending {
    std::string token;
    std::optional<std::string> salt;
  };
  using Clock = std::chrono::steady_clock;

  HttpResponse bootstrap(const HttpRequest& request);
  HttpResponse salt(const HttpRequest& request);
  HttpResponse login(const HttpRequest& request);
  HttpResponse logout(const HttpRequest& request);
  HttpResponse landing_page(const HttpRequest& request) const;
  HttpResponse device_info(const HttpRequest& request) const;
  HttpResponse restart(const HttpRequest& request);

  // The caller's SID cookie; a new one (with its Set-Cookie) when it has none.
  std::string sid_of(const HttpRequest& request, HttpResponse& response);
  bool signed_in(const HttpRequest& request) const;
  long long locked_for() const;  // seconds left of a lock; 0 when not locked

  RouterConfig config_;
  mutable std::mutex mutex_;
  FSeriesState state_;
  std::map<std::string, Pending> pending_;
  std::map<std::string, std::string> sessions_;
  std::optional<Clock::time_point> locked_until_;
};

// The gateway's SHA-256 of the text, as 64 lower-case hex digits.
std::string sha256_hex(const std::string& text);

}  // namespace quorvel::sim::fseries
