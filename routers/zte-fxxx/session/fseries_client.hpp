#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/http/http_bridge.hpp"
#include "routers/common/form_encoding.hpp"

namespace quorvel::router::zte_fxxx {

// Time limits of the router's requests, in milliseconds.
inline constexpr std::uint64_t kPageTimeoutMs = 8000;
inline constexpr std::uint64_t kLoginStepTimeoutMs = 6000;
inline constexpr std::uint64_t kLogoutTimeoutMs = 4000;

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// The requests of one router address. The router's session cookie stays in the Host's cookie
// jar of the address; the session token, which the router wants in every form, is kept here.
class FSeriesClient {
 public:
  FSeriesClient(http::HttpState& http, std::string gateway);

  [[nodiscard]] const std::string& gateway() const { return gateway_; }

  // GET of an admin page; OperationFailedException for a status of 400 or more; BridgeError
  // when the router does not answer.
  std::string getPage(std::string_view path);
  // POST of a form, the session token added as _sessionTOKEN unless the fields name it; fails
  // as getPage does.
  std::string postForm(std::string_view path, FormPairs fields);

  void setSessionToken(std::optional<std::string> token);
  [[nodiscard]] std::optional<std::string> getSessionToken() const;

  // One request to the router, without any status check; throws BridgeError.
  http::HttpResponse send(std::string method, std::string_view path, HeaderList headers,
                          std::optional<std::string> body, std::uint64_t timeoutMs);

 private:
  http::HttpState& http_;
  const std::string gateway_;
  mutable std::mutex mutex_;
  std::optional<std::string> session_token_;
};

}  // namespace quorvel::router::zte_fxxx
