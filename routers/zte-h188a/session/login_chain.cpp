/*
 * Signs in to the router through a fixed sequence of HTTPS requests. It loads the root page and
 * recovers when that page shows a takeover prompt or an open admin shell. It then fetches a
 * bootstrap token and a salt, posts the salted password hash, and loads the shell to read its page
 * token. Chain carries the base URL and turns each step's transport failure into a LoginChainError
 * naming that step. The router's JSON answers are read leniently through parse_answer, truthy and
 * member_text.
 */
#include "routers/zte-h188a/session/login_chain.hpp"

#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

#include "host/core/json.hpp"
#include "host/core/log.hpp"
#include "host/core/utf8.hpp"
#include "routers/common/digest.hpp"
#include "routers/common/form_encoding.hpp"
#include "routers/zte-h188a/data/page_token.hpp"
#include "routers/zte-h188a/session/chain_errors.hpp"
#include "routers/zte-h188a/session/error_text.hpp"
#include "routers/zte-h188a/session/login_page.hpp"
#include "routers/zte-h188a/session/router_link.hpp"

namespace quorvel::router::h188a {
namespace {

// After a takeover or a closed shell the router needs a moment before it serves the login form.
constexpr int kReloadAttempts = 3;
// Each failed reload sleeps before the next check, the last one included, so a page that never
// becomes the login form costs 3 x 800 ms = 2.4 s of pauses.
constexpr std::chrono::milliseconds kReloadPause{800};

class Chain {
 public:
  Chain(http::HttpState& http, std::string_view address)
      : http_(http), address_(address), base_("https://" + std::string(address)) {}

  // GET or POST within the chain; a bridge failure becomes LoginChainError of `step`.
  http::HttpResponse request(std::string_view step, std::string method, std::string_view path,
                             HeaderList headers, std::optional<std::string> body = std::nullopt) {
    try {
      return send_to_router(http_, std::move(method), base_ + std::string(path), std::move(headers),
                            std::move(body), kSignInTimeoutMs);
    } catch (const std::exception& error) {
      // The step name travels with the described error, so the failure says which request broke.
      throw LoginChainError(step, describe_error(error));
    }
  }

  http::HttpResponse load_root(std::string_view step) { return request(step, "GET", "/", {}); }

  HeaderList with_referer(HeaderList headers) const {
    return h188a::with_referer(std::move(headers), address_);
  }

  http::HttpState& http() { return http_; }
  const std::string& base() const { return base_; }

 private:
  http::HttpState& http_;
  std::string address_;
  std::string base_;
};

// A body that is not JSON (or not an object) reads as an empty object.
Json parse_answer(std::string_view body) {
  // Parses without exceptions. A discarded parse, or an answer that is an array or a scalar,
  // becomes an empty object, so member lookups below simply find nothing.
  Json parsed = Json::parse(body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return Json::object();
  return parsed;
}

// false, 0, NaN, empty strings and null count as false; objects and arrays count as true even when
// empty, and the string "0" is true.
bool truthy(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) {
    const double number = value.get<double>();
    return number != 0 && !std::isnan(number);
  }
  if (value.is_string()) return !value.get_ref<const std::string&>().empty();
  return value.is_object() || value.is_array();
}

bool member_truthy(const Json& object, const char* name) {
  const auto found = object.find(name);
  return found != object.end() && truthy(*found);
}

std::string member_text(const Json& object, const char* name) {
  const auto found = object.find(name);
  // Null reads as empty; a non-string value is dumped, so the number 12 gives "12".
  if (found == object.end() || found->is_null()) return {};
  if (found->is_string()) return found->get<std::string>();
  return found->dump();
}

void check_status(const http::HttpResponse& response, std::string_view step,
                  std::string_view prefix) {
  // Only 200 passes: a 302 on reach_router reads "unexpected status 302".
  if (response.status != 200) {
    throw LoginChainError(step, std::string(prefix) + std::to_string(response.status));
  }
}

// Steps 2a-2f: the landing page is not the login form. Returns the adopted page token when an
// admin shell of this client is still open.
std::optional<std::string> recover_login_form(Chain& chain, LoginPage page, std::string_view body) {
  if (page == LoginPage::takeover) {
    // A takeover page without a readable id still posts preempt_sessid=1.
    const std::string preempt = extract_preempt_id(body).value_or("1");
    try {
      send_to_router(
          chain.http(), "POST", chain.base() + "/?_type=loginData&_tag=login_preempt",
          chain.with_referer({{"Content-Type", "application/x-www-form-urlencoded"},
                              {"X-Requested-With", "XMLHttpRequest"},
                              {"Accept", "application/json, text/javascript, */*; q=0.01"}}),
          form_urlencode(FormPairs{{"preempt_sessid", preempt}, {"action", "preempt"}}),
          kSignInTimeoutMs);
    } catch (const std::exception& error) {
      // A failed takeover stops the chain. In the shell case below, a failed close is only logged
      // and the reload still runs.
      throw TakeoverError(describe_error(error));
    }
  } else if (page == LoginPage::adminShell) {
    try {
      send_to_router(chain.http(), "GET", chain.base() + "/?_type=loginData&_tag=logout_entry",
                     chain.with_referer({{"X-Requested-With", "XMLHttpRequest"}}), std::nullopt,
                     kSignInTimeoutMs);
    } catch (const std::exception& error) {
      log::debug(std::string("h188a: closing the open admin shell failed: ") + error.what());
    }
  }

  http::HttpResponse reloaded;
  for (int attempt = 0; attempt < kReloadAttempts; ++attempt) {
    reloaded = chain.load_root("reload_after_recovery");
    page = classify_login_page(reloaded.body);
    if (page == LoginPage::loginForm) return std::nullopt;
    std::this_thread::sleep_for(kReloadPause);
  }
  // After the attempts, a page that is still an admin shell with a page token is adopted as the
  // session instead of failing.
  if (page == LoginPage::adminShell) {
    if (auto token = extract_tmp_token(reloaded.body)) {
      log::info("h188a: adopting the admin session that is still open");
      return token;
    }
  }
  throw LoginChainError("reload_after_recovery",
                        "expected login form, got " + std::string(login_page_name(page)));
}

}  // namespace

LoginChainResult run_login_chain(http::HttpState& http, std::string_view address,
                                 std::string_view username, std::string_view password) {
  Chain chain(http, address);

  // 1. reach_router
  const auto landing = chain.load_root("reach_router");
  check_status(landing, "reach_router", "unexpected status ");
  const LoginPage page = classify_login_page(landing.body);

  // 2. recovery from a takeover page or an open shell
  if (page != LoginPage::loginForm) {
    // An adopted shell token ends the chain at once, with an empty sess token.
    if (auto adopted = recover_login_form(chain, page, landing.body)) {
      return LoginChainResult{"", *std::move(adopted)};
    }
  }

  // 3. bootstrap_token
  const auto bootstrap =
      chain.request("bootstrap_token", "GET", "/?_type=loginData&_tag=login_entry",
                    chain.with_referer(json_read_headers()));
  check_status(bootstrap, "bootstrap_token", "status ");
  // The token comes from the JSON member sess_token. A missing member, or an answer that is not a
  // JSON object, gives an empty string and fails the step.
  const std::string bootstrapToken = member_text(parse_answer(bootstrap.body), "sess_token");
  if (bootstrapToken.empty())
    throw LoginChainError("bootstrap_token", "response missing sess_token");

  // 4. fetch_salt
  const auto saltAnswer = chain.request("fetch_salt", "GET", "/?_type=loginData&_tag=login_token",
                                        chain.with_referer(xml_read_headers()));
  check_status(saltAnswer, "fetch_salt", "status ");
  const std::string salt = extract_salt(saltAnswer.body);
  if (salt.empty()) throw LoginChainError("fetch_salt", "empty salt response");

  // 5-6. submit_login with the salted hash
  const std::string hash = sha256_hex(std::string(password) + salt);
  const auto submitted = chain.request("submit_login", "POST", "/?_type=loginData&_tag=login_entry",
                                       chain.with_referer(login_form_post_headers()),
                                       form_urlencode(FormPairs{{"Password", hash},
                                                                {"Username", std::string(username)},
                                                                {"_sessionTOKEN", bootstrapToken},
                                                                {"action", "login"}}));
  check_status(submitted, "submit_login", "status ");
  const Json answer = parse_answer(submitted.body);
  // A truthy login_need_refresh is the only sign of success; any other answer is a failure of one
  // of two kinds.
  if (!member_truthy(answer, "login_need_refresh")) {
    const auto locking = answer.find("lockingTime");
    // A numeric lockingTime is truncated, so 59.9 gives 59; when it is absent or not a number it
    // is -1, so only a positive value is reported as a lock.
    const std::int64_t lockingTime =
        locking != answer.end() && locking->is_number()
            ? static_cast<std::int64_t>(std::trunc(locking->get<double>()))
            : -1;
    if (lockingTime > 0 || member_truthy(answer, "promptMsg") ||
        member_truthy(answer, "loginErrMsg")) {
      // A positive lock, promptMsg or loginErrMsg means wrong credentials. An answer with none of
      // them is an unexpected shape, quoted in a prefix cut by utf8_prefix at 200.
      throw InvalidCredentialsError(lockingTime > 0 ? std::optional(lockingTime) : std::nullopt);
    }
    throw LoginChainError("submit_login",
                          "unexpected response shape: " + quorvel::utf8_prefix(answer.dump(), 200));
  }
  std::string sessToken = member_text(answer, "sess_token");
  if (sessToken.empty()) sessToken = bootstrapToken;

  // 7. load_shell
  const auto shell = chain.load_root("load_shell");
  auto tmpToken = extract_tmp_token(shell.body);
  if (!tmpToken) {
    throw LoginChainError("load_shell",
                          "admin shell did not embed _sessionTmpToken (auth state may not have "
                          "stuck)");
  }
  return LoginChainResult{std::move(sessToken), *std::move(tmpToken)};
}

}  // namespace quorvel::router::h188a
