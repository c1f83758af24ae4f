#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "host/core/json.hpp"
#include "host/http/http_bridge.hpp"
#include "routers/contract/operation_list.hpp"
#include "routers/family/family_operations.hpp"
#include "routers/openwrt-luci/data/board_info.hpp"

namespace quorvel::router::openwrt {

// Time limits of the router's requests, in milliseconds.
inline constexpr std::uint64_t kRequestTimeoutMs = 8000;
inline constexpr std::uint64_t kReachTimeoutMs = 4000;

// The address used when the adapter was given none: OpenWrt's own default.
inline constexpr const char* kDefaultGateway = "192.168.1.1";

// One sign-in to LuCI's JSON-RPC module: the token it handed out and the board description read
// with it. LuCI keeps no state between calls beyond the token, so calls run side by side.
// The token rides in the query string of every call: it is never written to the log and is cut
// out of every error text.
class LuciSession {
 public:
  explicit LuciSession(const FamilyContext& context);

  // Signs in (connecting, submittingCredentials, rehydratingSession) and reads the board
  // description; a board that cannot be read leaves the description empty, not the sign-in.
  void authenticate(const std::string& username, const std::string& password,
                    const ProgressCallback& onProgress);
  [[nodiscard]] bool isAuthenticated() const;
  // Forgets the token and the board; LuCI's RPC has nothing to tell the router.
  void logout();

  // The token, or NotAuthenticatedException.
  [[nodiscard]] std::string require_token() const;
  // One RPC call: the reply's result. AuthenticationFailedException for an HTTP failure, an
  // error member or a null result (a refused token reads "LuCI session expired");
  // RouterUnreachableException when the router does not answer; OperationFailedException
  // (unreadable) for a body that is not JSON.
  Json call(const std::string& token, std::string_view module, std::string_view method,
            const Json& params);

  // The board description, read with `token` now; throws as call() does, and
  // OperationFailedException (unreadable) for output that is not a JSON object.
  BoardInfo read_board(const std::string& token);
  [[nodiscard]] std::optional<BoardInfo> cached_board() const;
  void keep_board(const BoardInfo& board);

  // The router's address, OpenWrt's default when none was given.
  [[nodiscard]] std::string gateway() const;
  [[nodiscard]] http::HttpState& http() const { return http_; }

 private:
  std::string login(const std::string& username, const std::string& password);
  http::HttpResponse post_json(const std::string& url, const Json& body);

  http::HttpState& http_;
  std::function<std::string()> gateway_;

  mutable std::mutex mutex_;  // guards the members below
  std::optional<std::string> token_;
  std::optional<BoardInfo> board_;
};

// `text` with every appearance of `secret` (and of its URL-encoded form) replaced by "***", so
// that an error or log line built from a transport message cannot carry the token.
[[nodiscard]] std::string without_secret(std::string text, std::string_view secret);

}  // namespace quorvel::router::openwrt
