/*
 * Simulates the sign-in, device-info, logout and restart protocol of a family of router models
 * over one RouterState guarded by mutex_. routes builds one request table per scheme, and picks
 * between two logins by the model it reads at build time: the Model::optixstar login with a token
 * and a Base64 password, or the JSON login with a hex SHA-256 password. Each handler locks mutex_,
 * reads or changes the state and returns an HttpResponse. Logins add sessions to state_.sessions,
 * which signed_in_locked checks for the restart routes. Those routes count the reboot and call
 * restart_, and on_boot later drops sessions and the pending token.
 */
#include "sim/huawei-hg6xx/hg6xx_router.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <nlohmann/json.hpp>

namespace quorvel::sim::hg6xx {
namespace {

// Two lower-case digits per byte, high nibble first: 0xAB gives "ab".
std::string hex(const unsigned char* bytes, std::size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 0x0f];
  }
  return out;
}

std::string random_hex(std::size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  // The byte count becomes a string of twice that length, so random_hex(16) yields 32 hex
  // characters.
  RAND_bytes(buffer.data(), static_cast<int>(buffer.size()));
  return hex(buffer.data(), buffer.size());
}

// The HG6xx login page hashes the password in the browser: lower-case hex SHA-256.
std::string sha256_hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
  return hex(digest, size);
}

// The OptiXstar login page sends the password Base64-encoded; none when it is not Base64.
std::optional<std::string> base64_decoded(const std::string& text) {
  // Only whole four-character groups are accepted, so "YQ=" is refused before decoding.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out(text.size() / 4 * 3, '\0');
  const int size = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                   reinterpret_cast<const unsigned char*>(text.data()),
                                   static_cast<int>(text.size()));
  if (size < 0) return std::nullopt;
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
  // EVP_DecodeBlock counts padding as decoded zero bytes, so these are trimmed. For "YQ==" it
  // returns 3, padding is 2, and the result is "a".
  out.resize(static_cast<std::size_t>(size) - padding);
  return out;
}

HttpResponse html(int status, std::string body) {
  HttpResponse response;
  response.status = status;
  response.content_type = "text/html; charset=utf-8";
  response.body = std::move(body);
  return response;
}

HttpResponse json_answer(const nlohmann::ordered_json& json) {
  HttpResponse response;
  response.content_type = "application/json";
  response.body = json.dump();
  return response;
}

// The landing page's title and script, as each model's firmware writes them; enough for the
// console to recognise the model from its page.
std::string landing_html(Model model) {
  switch (model) {
    case Model::hg6xx:
      return "<html><head><title>HG633</title><script src=\"/lib/HuaweiHomeGateway.js\">"
             "</script></head><body><form action=\"/index/login.cgi\"></form></body></html>";
    case Model::dg8045:
      return "<html><head><title>DG8045</title></head><body><form "
             "action=\"/index/login.cgi\"></form></body></html>";
    case Model::echolife:
      return "<html><head><title>EchoLife HG8245H</title><link rel=\"stylesheet\" "
             "href=\"/Cuscss/login.css\"></head><body><form "
             "action=\"/index/login.cgi\"></form></body></html>";
    case Model::dn8245v:
      return "<html><head><title>DN8245V</title></head><body><form "
             "action=\"/index/login.cgi\"></form></body></html>";
    case Model::optixstar:
      return "<html><head><title>OptiXstar V166a-20</title></head><body><script>var "
             "tokenUrl = 'asp/GetRandCount.asp';</script><form action=\"login.cgi\"></form>"
             "</body></html>";
  }
  return {};
}

// The OptiXstar's login page again, as it answers a refused login.
std::string optixstar_refusal_page() {
  return "<html><head><title>OptiXstar V166a-20</title><script>var pageName = '/';\n"
         "var FailStat = '1';</script></head><body><div id=\"DivErrPromt\"></div></body></html>";
}

}  // namespace

Hg6xxRouter::Hg6xxRouter(RouterState initial, LockPolicy lock)
    : state_(std::move(initial)), lock_(lock) {}

// scheme is captured by value in each handler, so the http and https tables can answer
// differently. The model is read once here, so a later mutate_state that changes it does not
// change an already built table.
std::vector<Route> Hg6xxRouter::routes(const std::string& scheme) {
  std::vector<Route> table{
      {"GET", "/", {}, [this](const HttpRequest&) { return landing_page(); }},
      {"GET",
       "/api/system/deviceinfo",
       {},
       [this](const HttpRequest& request) { return device_info(request); }},
  };
  const bool optixstar = state().model == Model::optixstar;
  if (optixstar) {
    table.push_back({"POST", "/asp/GetRandCount.asp", {}, [this, scheme](const HttpRequest&) {
                       return optixstar_token(scheme);
                     }});
    table.push_back({"POST", "/login.cgi", {}, [this, scheme](const HttpRequest& request) {
                       return optixstar_login(scheme, request);
                     }});
    table.push_back(
        {"GET", "/html/ssmp/deviceinfo/deviceinfo.asp", {}, [this](const HttpRequest& request) {
           return optixstar_device_page(request);
         }});
    table.push_back({"POST",
                     "/set.cgi",
                     {{"x", "InternetGatewayDevice.X_HW_DEBUG.SMP.DM.ResetBoard"}},
                     [this](const HttpRequest& request) { return optixstar_reset(request); }});
  } else {
    table.push_back({"POST", "/index/login.cgi", {}, [this, scheme](const HttpRequest& request) {
                       return hg6xx_login(scheme, request);
                     }});
  }
  // The restart service and the logout are the HG6xx web API's; OptiXstar firmware keeps them.
  table.push_back({"GET", "/api/system/logout", {}, [this](const HttpRequest& request) {
                     return hg6xx_logout(request);
                   }});
  table.push_back({"POST", "/api/service/reboot.cgi", {}, [this](const HttpRequest& request) {
                     return hg6xx_reboot(request);
                   }});
  return table;
}

HttpResponse Hg6xxRouter::not_found(const HttpRequest&) const {
  return html(404, "<html><body><h1>404 Not Found</h1></body></html>");
}

void Hg6xxRouter::on_boot() {
  std::lock_guard lock(mutex_);
  state_.sessions.clear();
  state_.cookieless_session = false;
  state_.login_token.clear();
}

RouterState Hg6xxRouter::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

void Hg6xxRouter::mutate_state(const std::function<void(RouterState&)>& change) {
  std::lock_guard lock(mutex_);
  change(state_);
}

std::string Hg6xxRouter::state_json() const {
  std::lock_guard lock(mutex_);
  return hg6xx::state_json(state_);
}

HttpResponse Hg6xxRouter::landing_page() const {
  return html(200, landing_html(state().model));
}

HttpResponse Hg6xxRouter::device_info(const HttpRequest&) const {
  const auto current = state();
  // The quirk makes this path look absent, with the same 404 page as an unmatched request.
  if (current.quirks.hide_device_info) return not_found({});
  const auto& device = current.device;
  return json_answer({{"DeviceName", device.deviceName},
                      {"SerialNumber", device.serialNumber},
                      {"ManufacturerOUI", "00E0FC"},
                      {"Manufacturer", device.manufacturer},
                      {"ProductClass", device.productClass},
                      {"HardwareVersion", device.hardwareVersion},
                      {"SoftwareVersion", device.softwareVersion},
                      {"UpTime", 86400}});
}

// True only while a lock time is set and still in the future. Reading state_ needs mutex_ held.
bool Hg6xxRouter::locked_locked() const {
  return state_.locked_until && *state_.locked_until > std::chrono::steady_clock::now();
}

void Hg6xxRouter::count_failure_locked() {
  // With threshold 3, the first and second wrong passwords leave failed_logins at 1 and 2. The
  // third reaches 3, sets the lock and resets the count to 0, so the count starts fresh once the
  // lock expires.
  if (++state_.failed_logins >= lock_.threshold) {
    state_.locked_until = std::chrono::steady_clock::now() + lock_.duration;
    state_.failed_logins = 0;
  }
}

bool Hg6xxRouter::signed_in_locked(const HttpRequest& request) const {
  const auto cookie = request.header("Cookie").value_or("");
  // Model::optixstar sessions travel in a cookie named Cookie. A cookieless login is accepted only
  // for the fixed value on the return line, and only while cookieless_session is set.
  if (state_.model == Model::optixstar) {
    const auto value = cookie_value(cookie, "Cookie");
    if (!value) return false;
    if (state_.sessions.count(*value) != 0) return true;
    return state_.cookieless_session && *value == "body:Language:english:id=1";
  }
  const auto value = cookie_value(cookie, "SessionID_R3");
  return value && state_.sessions.count(*value) != 0;
}

HttpResponse Hg6xxRouter::hg6xx_login(const std::string& scheme, const HttpRequest& request) {
  std::lock_guard lock(mutex_);
  // Checks run in a fixed order: the http status quirk, then the CSRF refusal, then the lock, and
  // only then the credentials. So a locked router never counts further failures.
  if (scheme == "http" && state_.quirks.http_login_status != 0) {
    return html(state_.quirks.http_login_status, "<html><body>Service Unavailable</body></html>");
  }
  HttpResponse refusal;
  refusal.content_type = "application/json";
  if (state_.quirks.require_csrf) {
    refusal.body = R"({"errorCategory":"csrf_token_error"})";
    return refusal;
  }
  if (locked_locked()) {
    refusal.body = R"({"errorCategory":"Duplicate_login_overrun","count":0})";
    return refusal;
  }
  const auto form = parse_form(request.body);
  const bool user_ok = form_value(form, "UserName").value_or("") == state_.username;
  // The stored password is plain text, so the client must send its lower-case hex SHA-256 digest
  // for the two to match.
  const bool password_ok = form_value(form, "Password").value_or("") == sha256_hex(state_.password);
  if (!user_ok || !password_ok) {
    count_failure_locked();
    if (locked_locked()) {
      refusal.body = R"({"errorCategory":"user_pass_overrun","count":0})";
    } else {
      // count is the number of tries left. After one wrong password with threshold 3 it reads 2.
      refusal.body = nlohmann::ordered_json{{"errorCategory", "user_pass_err"},
                                            {"count", lock_.threshold - state_.failed_logins}}
                         .dump();
    }
    return refusal;
  }
  state_.failed_logins = 0;
  ++state_.logins;
  state_.last_login_scheme = scheme;
  HttpResponse accepted = json_answer({{"redirect", "/html/index.html"}});
  // The login is still counted, but no session is stored, so later restart orders from this client
  // are refused.
  if (state_.quirks.omit_session_cookie) return accepted;
  const std::string session = random_hex(16);
  state_.sessions.insert(session);
  accepted.headers.emplace_back("Set-Cookie", "SessionID_R3=" + session + "; path=/; HttpOnly");
  return accepted;
}

HttpResponse Hg6xxRouter::hg6xx_logout(const HttpRequest& request) {
  std::lock_guard lock(mutex_);
  const auto cookie = request.header("Cookie").value_or("");
  // Both cookie names are tried whatever the model, and an unknown or missing session still gets
  // errcode 0.
  if (const auto value = cookie_value(cookie, "SessionID_R3")) state_.sessions.erase(*value);
  if (const auto value = cookie_value(cookie, "Cookie")) state_.sessions.erase(*value);
  return json_answer({{"errcode", 0}});
}

HttpResponse Hg6xxRouter::hg6xx_reboot(const HttpRequest& request) {
  {
    // The reboot is counted under mutex_, but restart_ is called only after this scope closes, so
    // the callback never runs with mutex_ held.
    std::lock_guard lock(mutex_);
    if (!signed_in_locked(request)) {
      HttpResponse refused = json_answer({{"errcode", "not_login"}});
      refused.status = 403;
      return refused;
    }
    ++state_.reboots;
  }
  if (restart_) restart_();
  return json_answer({{"errcode", 0}});
}

HttpResponse Hg6xxRouter::optixstar_token(const std::string& scheme) {
  std::lock_guard lock(mutex_);
  if (scheme == "http" && state_.quirks.optixstar_https_only) return not_found({});
  // Each call replaces the previous token, so only the latest one can be used for a login.
  state_.login_token = random_hex(16);
  HttpResponse response;
  response.content_type = "text/plain";
  response.body = state_.login_token;
  return response;
}

HttpResponse Hg6xxRouter::optixstar_login(const std::string& scheme, const HttpRequest& request) {
  std::lock_guard lock(mutex_);
  // With optixstar_https_only, the http server hides the login behind the same 404 as the token
  // route.
  if (scheme == "http" && state_.quirks.optixstar_https_only) return not_found({});
  const auto form = parse_form(request.body);
  const auto token = form_value(form, "x.X_HW_Token").value_or("");
  const bool token_ok = !state_.login_token.empty() && token == state_.login_token;
  // A token serves one login, right or wrong.
  state_.login_token.clear();
  const auto password = base64_decoded(form_value(form, "PassWord").value_or(""));
  const bool credentials_ok = form_value(form, "UserName").value_or("") == state_.username &&
                              password && *password == state_.password;
  // Every refusal returns the same 200 page. A wrong password is counted only when the token was
  // valid and no lock was active, so stale-token or locked attempts do not extend the lock.
  if (!token_ok || locked_locked() || !credentials_ok) {
    if (token_ok && !locked_locked()) count_failure_locked();
    return html(200, optixstar_refusal_page());
  }
  state_.failed_logins = 0;
  ++state_.logins;
  state_.last_login_scheme = scheme;
  // No cookie is issued here. signed_in_locked then accepts the fixed cookie value instead, until
  // on_boot clears the flag.
  if (state_.quirks.optixstar_cookieless) {
    state_.cookieless_session = true;
    HttpResponse moved = html(302, "");
    moved.headers.emplace_back("Location", "/index.asp");
    return moved;
  }
  // The stored session is the whole cookie value, for example "sid=<32
  // hex>:Language:english:id=1", and it is matched exactly.
  const std::string session = "sid=" + random_hex(16) + ":Language:english:id=1";
  state_.sessions.insert(session);
  HttpResponse accepted = html(200, "<html><script>window.location='/index.asp';</script></html>");
  accepted.headers.emplace_back("Set-Cookie", "Cookie=" + session + ";path=/;HttpOnly");
  return accepted;
}

HttpResponse Hg6xxRouter::optixstar_device_page(const HttpRequest& request) const {
  std::lock_guard lock(mutex_);
  // An unauthenticated request gets the refusal page with status 200, not an error status.
  if (!signed_in_locked(request)) return html(200, optixstar_refusal_page());
  const auto& device = state_.device;
  return html(200, "<html><script>\nvar deviceInfo = {\n  SerialNumber: '" + device.serialNumber +
                       "',\n  SoftwareVersion: '" + device.softwareVersion +
                       "',\n  HardwareVersion: '" + device.hardwareVersion +
                       "'\n};\n</script></html>");
}

HttpResponse Hg6xxRouter::optixstar_reset(const HttpRequest& request) {
  {
    std::lock_guard lock(mutex_);
    // A reset needs both a session and a fresh token. The token is consumed even when the reset is
    // refused, so a retry must fetch a new one.
    const auto token = form_value(parse_form(request.body), "x.X_HW_Token").value_or("");
    const bool token_ok = !state_.login_token.empty() && token == state_.login_token;
    state_.login_token.clear();
    if (!signed_in_locked(request) || !token_ok) return html(200, optixstar_refusal_page());
    ++state_.reboots;
  }
  if (restart_) restart_();
  return html(200, "<html><body>The device is restarting.</body></html>");
}

}  // namespace quorvel::sim::hg6xx
