/*
 * Packs one request's method, URL, headers, optional body and time limit into an
 * http::HttpRequest, moving each argument, and hands it to http::perform with the caller's shared
 * state.
 */
#include "routers/zte-h188a/session/router_link.hpp"

namespace quorvel::router::h188a {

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

}  // namespace quorvel::router::h188a
