/*
 * Takes one request from its decoded form to a response. It parses the URL, finds the host's
 * shared client, checks the method and headers, leases a handle and runs the transfer. A request
 * that carries its own cookie header runs outside the shared jar, and the cookies its response
 * sets are merged back afterwards. The outcome is then checked in a fixed order: timeout,
 * oversized answer, any other libcurl error, and finally success.
 */
#include <climits>

#include "host/core/command_error.hpp"
#include "host/core/utf8.hpp"
#include "host/http/cookie_merge.hpp"
#include "host/http/http_bridge.hpp"
#include "host/http/http_client.hpp"
#include "host/http/request_headers.hpp"
#include "host/http/request_url.hpp"
#include "host/http/transfer.hpp"
#include "host/http/transfer_error.hpp"

namespace quorvel::http {
namespace {

// libcurl reads a limit of 0 as "no limit"; a caller asking for 0 ms gets no time at all.
long curl_limit(std::uint64_t limit_ms) {
  // Clamped, so a limit larger than long, which can happen where long is 32 bits, becomes the
  // largest value instead of wrapping.
  return limit_ms > static_cast<std::uint64_t>(LONG_MAX) ? LONG_MAX : static_cast<long>(limit_ms);
}

}  // namespace

HttpResponse perform(HttpState& state, const HttpRequest& request) {
  const RequestUrl url = parse_request_url(request.url);
  const std::shared_ptr<HttpClient> client =
      state.get_or_build(url.host_key, request.accept_invalid_certs);
  const std::string method = validated_method(request.method);
  const HeaderList headers =
      build_header_list(request.headers, sends_request_body(method, request.body));
  const std::uint64_t limit_ms =
      request.timeout_ms.value_or(static_cast<std::uint64_t>(state.default_limit().count()));
  // Checked before a handle is leased, so a zero limit costs no transfer at all.
  if (limit_ms == 0) throw BridgeError::timeout(0);
  const bool caller_cookie = names_header(request.headers, "cookie");

  // The lease returns the handle to the pool when this function ends, including when it throws.
  const HttpClient::Lease lease = client->lease();
  TransferPlan plan;
  plan.url = url.normalized;
  plan.method = method;
  plan.body = &request.body;
  plan.headers = headers.get();
  plan.limit_ms = curl_limit(limit_ms);
  plan.shared_jar = caller_cookie ? nullptr : client->share();
  TransferOutcome outcome = run_transfer(lease.get(), plan);

  if (caller_cookie) {
    // Runs before any error is thrown, so cookies set by an answer that then timed out or failed
    // still reach the shared jar.
    merge_private_cookies(lease.get(), client->share(), outcome.headers, url.host, url.path);
  }
  if (outcome.code == CURLE_OPERATION_TIMEDOUT) {
    // Out of time before the answer's head: the limit that applied. While reading the body: 0.
    throw BridgeError::timeout(outcome.headers.head_complete() ? 0 : limit_ms);
  }
  if (outcome.too_large) {
    throw BridgeError(BridgeErrorKind::Network,
                      "the answer was too large: more than " +
                          std::to_string(plan.max_answer_bytes / (1024 * 1024)) + " MiB");
  }
  if (outcome.code != CURLE_OK) throw map_transfer_error(outcome.code, outcome.error_detail);

  HttpResponse response;
  response.status = static_cast<int>(outcome.status);
  response.headers = outcome.headers.folded();
  response.body = utf8_lossy(outcome.body);
  response.url = url.normalized;
  return response;
}

}  // namespace quorvel::http
