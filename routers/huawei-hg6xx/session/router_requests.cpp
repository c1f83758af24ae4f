/*
 * Request helpers shared by the HG6xx family. URLs are built from scheme, address and path, every
 * request goes through http::perform with certificate checks switched off, and response headers
 * are read by exact name.
 */
#include "routers/huawei-hg6xx/session/router_requests.hpp"

namespace quorvel::router::hg6xx {

std::string router_url(std::string_view scheme, std::string_view address, std::string_view path) {
  std::string url = std::string(scheme) + "://" + std::string(address);
  // For example, the paths "login.cgi" and "/login.cgi" give the same URL, and an empty path
  // yields a trailing "/".
  if (!path.starts_with('/')) url += '/';
  url += path;
  return url;
}

http::HttpResponse send_to_router(http::HttpState& http, std::string method, std::string url,
                                  HeaderList headers, std::optional<std::string> body,
                                  std::uint64_t timeoutMs) {
  http::HttpRequest request;
  request.method = std::move(method);
  request.url = std::move(url);
  request.headers = std::move(headers);
  request.body = std::move(body);
  request.timeout_ms = timeoutMs;
  request.accept_invalid_certs = true;
  return http::perform(http, request);
}

std::string header_of(const http::HttpResponse& response, const std::string& name) {
  // The lookup is exact, so callers must pass the lower-case name the headers are stored under.
  const auto found = response.headers.find(name);
  return found == response.headers.end() ? std::string() : found->second;
}

}  // namespace quorvel::router::hg6xx
