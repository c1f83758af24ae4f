#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "host/http/http_bridge.hpp"
#include "routers/common/form_encoding.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/contract/router_adapter.hpp"
#include "routers/family/family_operations.hpp"
#include "routers/zte-h188a/data/post_answer.hpp"
#include "routers/zte-h188a/session/chain_errors.hpp"
#include "routers/zte-h188a/session/serial_queue.hpp"

namespace quorvel::router::h188a {

// How fetch_admin_data asks for a data answer.
struct FetchOptions {
  std::string type = "menuData";  // `_type`: menuData or hiddenData
  std::string extraParams;        // "name=value&name=value", added before the token
};

// One sign-in to an H188A: the page token, the kept credentials for silent re-login, the serial
// queue and the request layer every operation runs on. Safe to use from several threads.
class H188aSession {
 public:
  // `gateway` answers the adapter's current address (empty while none is set).
  H188aSession(http::HttpState& http, std::function<std::string()> gateway);
  // The session of a family adapter: its address, HTTP clients and the computer's tools.
  explicit H188aSession(const FamilyContext& context);

  // The address, or NotOnLocalNetworkException when none is set.
  [[nodiscard]] std::string ensure_gateway() const;
  // "https://" + address + path; OperationFailedException when no address is set.
  [[nodiscard]] std::string admin_url(std::string_view path) const;

  // Runs the sign-in chain, reporting connecting, submittingCredentials and rehydratingSession.
  // Fails with InvalidCredentialsException, AuthenticationFailedException or
  // NotOnLocalNetworkException; a failure leaves the session signed out.
  void authenticate(const std::string& username, const std::string& password,
                    const ProgressCallback& onProgress);
  [[nodiscard]] bool isAuthenticated() const;
  // Forgets the session and the credentials, then tells the router; never fails.
  void logout();

  [[nodiscard]] std::optional<std::string> session_token() const;
  // The user name kept for re-login, none when signed out for good.
  [[nodiscard]] std::optional<std::string> signed_in_user() const;
  // The router ends the session (reboot): signed out, the credentials stay for re-login.
  void drop_session();
  // The credentials are no longer valid (admin password changed): signed out for good.
  void drop_session_and_credentials();

  // Loads a menu page so the router associates the next data request with it; answers and keeps
  // the page's fresh token. SessionExpiredError for an expired page or one without a token.
  std::string prime_menu_section(std::string_view section);
  // GET of a data answer with the held token; SessionExpiredError without one or for an expired
  // page. A token in the answer replaces the held one.
  std::string fetch_admin_data(std::string_view tag, const FetchOptions& options = {});
  // Primes `section`, appends its token to the pairs and posts them with apply_post_raw.
  std::string apply_post(std::string_view section, std::string_view tag, FormPairs pairs);
  // Posts the pairs to a data tag and answers the body when the router accepted them;
  // OperationFailedException when it refused them or the answer is unrecognisable.
  std::string apply_post_raw(std::string_view tag, const FormPairs& pairs);
  // The bare admin form post (Check and Referer set) beneath apply_post_raw, for posts whose answer
  // is read differently. Throws BridgeError.
  http::HttpResponse post_admin_form(std::string_view tag, const std::string& body,
                                     std::uint64_t timeoutMs);
  // SessionExpiredError when the body is an expired-session page; otherwise keeps its token.
  void accept_admin_answer(std::string_view body);
  // OperationFailedException for a read answer that is not data: cut short by a dropped
  // connection (kind failed), or refused by the router (kind refused, code = its error id).
  // `context` starts the message, e.g. "fetchAdminData(tag)".
  static void check_read_answer(const std::string& context, std::string_view body);

  // Runs the operation; when it meets an expired session, signs in again (single-flight) and runs
  // it once more. A second expiry becomes NotAuthenticatedException.
  template <class F>
  auto with_recovery(F&& operation) -> std::invoke_result_t<F&> {
    const std::uint64_t tried_in = sign_in_generation();
    try {
      return operation();
    } catch (const SessionExpiredError&) {
      // Fall through to the re-login below, outside the handler.
    }
    recover_session(tried_in);
    try {
      return operation();
    } catch (const SessionExpiredError&) {
      throw NotAuthenticatedException();
    }
  }

  // Signs in again with the kept credentials. A caller that finds a re-login under way waits for
  // it and shares its outcome. NotAuthenticatedException without kept credentials.
  // `tried_in` is the sign-in generation the failed attempt ran in: when a re-login has finished
  // since, the caller merely tries again, so callers that met the same expiry share one sign-in
  // even when the first re-login ends before a slower caller gets here.
  void recover_session(std::uint64_t tried_in);
  std::uint64_t sign_in_generation() const;

  // Runs the operation alone: after every operation queued before it, whatever their outcome.
  template <class F>
  auto serialize(F&& operation) -> std::invoke_result_t<F&> {
    return queue_.run(operation);
  }

  // The usual frame of a data operation: queued, with session recovery inside the queue.
  template <class F>
  auto queued(F&& operation) -> std::invoke_result_t<F&> {
    return serialize([&] { return with_recovery(operation); });
  }

  [[nodiscard]] const SerialQueue& queue() const { return queue_; }
  [[nodiscard]] http::HttpState& http() const { return http_; }
  // The computer's ping and traceroute (the H188A's own tools are not used).
  [[nodiscard]] const HostTools& tools() const { return tools_; }

 private:
  struct Credentials {
    std::string username;
    std::string password;
  };

  void sign_out();
  static OperationFailedException refusal_of(std::string_view tag, const PostVerdict& verdict);
  void keep_token(std::string_view body);

  http::HttpState& http_;
  std::function<std::string()> gateway_;
  HostTools tools_;
  SerialQueue queue_;

  mutable std::mutex mutex_;  // guards the members below
  std::optional<std::string> session_token_;
  bool authenticated_ = false;
  std::uint64_t sign_in_generation_ = 0;  // counts successful sign-ins
  std::optional<Credentials> credentials_;
  std::optional<std::shared_future<void>> recovery_in_flight_;
};

}  // namespace quorvel::router::h188a
