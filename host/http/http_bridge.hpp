#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/core/command_error.hpp"
#include "host/core/command_registry.hpp"

namespace quorvel::http {

// One router request as the interface (or an adapter in the engine) describes it.
struct HttpRequest {
  std::string method;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;  // sent in this order
  std::optional<std::string> body;
  std::optional<std::uint64_t> timeout_ms;  // absent: the client's 15 s
  bool accept_invalid_certs = false;
};

struct HttpResponse {
  int status = 0;
  std::map<std::string, std::string> headers;  // lower-case names, repeated ones joined by "\n"
  std::string body;                            // UTF-8, invalid sequences replaced by U+FFFD
  std::string url;
};

class HttpClient;

// The Host's table of clients, one per router host and certificate mode, each with its own cookie
// jar and connection pool, kept for the life of the process.
class HttpState {
 public:
  static constexpr std::chrono::milliseconds kDefaultLimit{15000};

  // `default_limit` is the total time a request may take when it names no `timeoutMs`.
  explicit HttpState(std::chrono::milliseconds default_limit = kDefaultLimit);
  ~HttpState();
  HttpState(const HttpState&) = delete;
  HttpState& operator=(const HttpState&) = delete;

  // Throws BridgeError (Internal, or the mapped client error when a client cannot be made).
  std::shared_ptr<HttpClient> get_or_build(const std::string& host_key, bool accept_invalid_certs);

  [[nodiscard]] std::chrono::milliseconds default_limit() const { return default_limit_; }

 private:
  struct Table;
  std::unique_ptr<Table> table_;
  std::chrono::milliseconds default_limit_;
};

// The one table of the running Host, shared by the `http_request` command and the router engine
// so that both see the same cookie jars and warm connections.
HttpState& shared_state();

// The host key of a URL: host as the URL parser renders it, plus ":port" for a non-default port.
// Throws BridgeError InvalidRequest ("bad url: …", "url has no host").
std::string host_of(const std::string& url);

// Performs one request through the shared client of its host; throws BridgeError.
HttpResponse perform(HttpState& state, const HttpRequest& request);

// `http_request`, argument `req`; `http_peer_certificate`, arguments `host`, `port`, `timeoutMs`.
void register_http_commands(CommandRegistry& registry, HttpState& state);

}  // namespace quorvel::http
