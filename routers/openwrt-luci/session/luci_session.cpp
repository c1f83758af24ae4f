/*
 * Holds one LuCI JSON-RPC sign-in and carries every call. login posts the credentials to the auth
 * endpoint for a token, call posts a method to a module's endpoint with that token, and read_board
 * runs the board command through sys.exec. authenticate chains these and then stores the token and
 * board under mutex_, which the accessors read. No request runs while the lock is held.
 */
#include "routers/openwrt-luci/session/luci_session.hpp"

#include <chrono>

#include "host/core/command_error.hpp"
#include "host/core/log.hpp"
#include "routers/common/form_encoding.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/openwrt-luci/data/rpc_reply.hpp"

namespace quorvel::router::openwrt {
namespace {

constexpr const char* kMissingRpcModule =
    "OpenWrt RPC module not installed (install luci-mod-rpc on the router).";
constexpr const char* kBoardCommand = "ubus call system board";

// Progress callbacks are optional; an empty one is skipped.
void report(const ProgressCallback& onProgress, AuthProgress state) {
  if (onProgress) onProgress(state);
}

// Wall-clock milliseconds serve as each call's request id.
std::int64_t now_in_milliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::string without_secret(std::string text, std::string_view secret) {
  // An empty secret would be found at every position, so the text is returned untouched.
  if (secret.empty()) return text;
  // Both the raw token and its URL-encoded form are cut, since the token enters URLs encoded.
  for (const std::string& form : {std::string(secret), component_encode(secret)}) {
    for (auto at = text.find(form); at != std::string::npos; at = text.find(form, at)) {
      text.replace(at, form.size(), "***");
      // Resuming after the inserted "***" stops a secret such as "*" from matching the replacement
      // again; "a?auth=tok&x" with secret "tok" becomes "a?auth=***&x".
      at += 3;
    }
  }
  return text;
}

LuciSession::LuciSession(const FamilyContext& context)
    : http_(context.http), gateway_(context.gateway) {}

std::string LuciSession::gateway() const {
  // An unset or empty provider falls back to 192.168.1.1. The provider is asked on every call, so
  // a changed address applies to the next request.
  const std::string address = gateway_ ? gateway_() : std::string();
  return address.empty() ? std::string(kDefaultGateway) : address;
}

http::HttpResponse LuciSession::post_json(const std::string& url, const Json& body) {
  http::HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.headers = {{"Content-Type", "application/json"}};
  request.body = body.dump();
  request.timeout_ms = kRequestTimeoutMs;
  request.accept_invalid_certs = true;
  return http::perform(http_, request);
}

std::string LuciSession::login(const std::string& username, const std::string& password) {
  const Json body{{"id", 1}, {"method", "login"}, {"params", Json::array({username, password})}};
  http::HttpResponse response;
  try {
    response = post_json("https://" + gateway() + "/cgi-bin/luci/rpc/auth", body);
  } catch (const BridgeError& error) {
    // The password travels in the body, never in a transport message; the text is safe as is.
    throw RouterUnreachableException(std::string("LuCI auth POST failed: ") + error.what());
  }
  // A 404 from the auth endpoint is read as the RPC module being absent on the router.
  if (response.status == 404) throw AuthenticationFailedException(kMissingRpcModule);
  if (response.status != 200) {
    throw AuthenticationFailedException("LuCI auth returned HTTP " +
                                        std::to_string(response.status));
  }
  const auto reply = read_rpc_reply(response.body);
  if (!reply) {
    throw AuthenticationFailedException(
        "LuCI auth response was not JSON \u2014 router page shape may have changed.");
  }
  // LuCI answers refused credentials with a null result and no error.
  if (reply->result.is_null()) throw InvalidCredentialsException();
  // A result that is not text, or is empty text, cannot serve as a token.
  if (!reply->result.is_string() || reply->result.get<std::string>().empty()) {
    throw AuthenticationFailedException("LuCI auth returned no token");
  }
  return reply->result.get<std::string>();
}

Json LuciSession::call(const std::string& token, std::string_view module, std::string_view method,
                       const Json& params) {
  const std::string name = std::string(module) + "." + std::string(method);
  const Json body{{"id", now_in_milliseconds()}, {"method", method}, {"params", params}};
  http::HttpResponse response;
  try {
    // The module chooses the endpoint path and the encoded token rides in the auth query, for
    // example /cgi-bin/luci/rpc/sys?auth=<token>.
    response = post_json("https://" + gateway() + "/cgi-bin/luci/rpc/" + std::string(module) +
                             "?auth=" + component_encode(token),
                         body);
  } catch (const BridgeError& error) {
    // A transport message may quote the URL, so the token is cut out before the text leaves.
    throw RouterUnreachableException("LuCI call failed: " + without_secret(error.what(), token));
  }
  log::debug("openwrt: " + name + " answered HTTP " + std::to_string(response.status));
  // A refused token is reported but stays stored, and isAuthenticated keeps answering true until
  // logout or a new sign-in.
  if (response.status == 401 || response.status == 403) {
    throw AuthenticationFailedException("LuCI session expired");
  }
  if (response.status != 200) {
    throw AuthenticationFailedException("LuCI " + name + " returned HTTP " +
                                        std::to_string(response.status));
  }
  const auto reply = read_rpc_reply(response.body);
  if (!reply) {
    throw OperationFailedException(FailureKind::unreadable,
                                   "LuCI " + name + " answer was not JSON");
  }
  if (!reply->error.empty()) {
    throw AuthenticationFailedException("LuCI " + name +
                                        " error: " + without_secret(reply->error, token));
  }
  if (reply->result.is_null()) {
    throw AuthenticationFailedException("LuCI " + name + " returned null result");
  }
  return reply->result;
}

BoardInfo LuciSession::read_board(const std::string& token) {
  const Json output = call(token, "sys", "exec", Json::array({kBoardCommand}));
  // sys.exec returns the command's output as text; a non-text result and unparsable output both
  // end in the unreadable failure below.
  const auto board = output.is_string() ? read_board_info(output.get<std::string>()) : std::nullopt;
  if (!board) {
    throw OperationFailedException(FailureKind::unreadable, "the board description is not JSON");
  }
  return *board;
}

void LuciSession::authenticate(const std::string& username, const std::string& password,
                               const ProgressCallback& onProgress) {
  // connecting and submittingCredentials are reported back to back, both before the single auth
  // request.
  report(onProgress, AuthProgress::connecting);
  report(onProgress, AuthProgress::submittingCredentials);
  const std::string token = login(username, password);
  report(onProgress, AuthProgress::rehydratingSession);
  std::optional<BoardInfo> board;
  try {
    board = read_board(token);
  } catch (const std::exception& error) {
    // A router without ubus, or with a board that prints something else, is still signed in.
    log::info(std::string("openwrt: board description not read: ") +
              without_secret(error.what(), token));
  }
  // Token and board are set together, after both reads finish, so no reader sees a token before
  // the board attempt is settled.
  std::lock_guard lock(mutex_);
  token_ = token;
  board_ = std::move(board);
  log::info("openwrt: signed in");
}

// Checks only that a token is held, not that the router still accepts it.
bool LuciSession::isAuthenticated() const {
  std::lock_guard lock(mutex_);
  return token_.has_value();
}

void LuciSession::logout() {
  std::lock_guard lock(mutex_);
  token_.reset();
  board_.reset();
}

std::string LuciSession::require_token() const {
  std::lock_guard lock(mutex_);
  if (!token_) throw NotAuthenticatedException();
  return *token_;
}

std::optional<BoardInfo> LuciSession::cached_board() const {
  std::lock_guard lock(mutex_);
  return board_;
}

// Stores a board read after sign-in for getFirmwareInfo; it does not check that a token is held.
void LuciSession::keep_board(const BoardInfo& board) {
  std::lock_guard lock(mutex_);
  board_ = board;
}

}  // namespace quorvel::router::openwrt
