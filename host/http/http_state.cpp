/*
 * Maps a host key and certificate mode to one client, builds each client the first time it is
 * asked for, and returns that same shared client afterwards. shared_state holds the single
 * process-wide table.
 */
#include <map>
#include <mutex>

#include "host/http/curl_handles.hpp"
#include "host/http/http_bridge.hpp"
#include "host/http/http_client.hpp"

namespace quorvel::http {

struct HttpState::Table {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<HttpClient>, std::less<>> clients;
};

HttpState::HttpState(std::chrono::milliseconds default_limit)
    : table_(std::make_unique<Table>()), default_limit_(default_limit) {
  ensure_curl_initialised();
}

HttpState::~HttpState() = default;

std::shared_ptr<HttpClient> HttpState::get_or_build(const std::string& host_key,
                                                    bool accept_invalid_certs) {
  // The mode suffix keeps a verifying client and a non-verifying client for the same host apart,
  // e.g. "router.lan:8443|0" and "router.lan:8443|1".
  const std::string client_key = host_key + (accept_invalid_certs ? "|1" : "|0");
  // Held only for the lookup and, on a miss, while the client is made: never during a request.
  std::lock_guard lock(table_->mutex);
  if (auto it = table_->clients.find(client_key); it != table_->clients.end()) return it->second;
  auto client = std::make_shared<HttpClient>(accept_invalid_certs);
  table_->clients.emplace(client_key, client);
  return client;
}

HttpState& shared_state() {
  static HttpState state;
  return state;
}

}  // namespace quorvel::http
