/*
 * Sends the family's page reads and form posts to the gateway over HTTPS, and turns any HTTP
 * status of 400 or more into the family's status failure. A session token is stored under a mutex
 * so it can be set and read from different threads, and it is added to form posts when set.
 */
#include "routers/zte-fxxx/session/fseries_client.hpp"

#include "routers/zte-fxxx/session/failure_table.hpp"

namespace quorvel::router::zte_fxxx {
namespace {

constexpr const char* kPageAccept = "text/html, application/json, */*";

std::string rooted(std::string_view path) {
  // "status.gch" and "/status.gch" name the same target.
  return path.starts_with('/') ? std::string(path) : "/" + std::string(path);
}

}  // namespace

FSeriesClient::FSeriesClient(http::HttpState& http, std::string gateway)
    : http_(http), gateway_(std::move(gateway)) {}

http::HttpResponse FSeriesClient::send(std::string method, std::string_view path,
                                       HeaderList headers, std::optional<std::string> body,
                                       std::uint64_t timeoutMs) {
  http::HttpRequest request;
  request.method = std::move(method);
  request.url = "https://" + gateway_ + rooted(path);
  request.headers = std::move(headers);
  request.body = std::move(body);
  request.timeout_ms = timeoutMs;
  // Certificate checks are off for the gateway; transport errors from perform pass to the caller
  // uncaught.
  request.accept_invalid_certs = true;
  return http::perform(http_, request);
}

std::string FSeriesClient::getPage(std::string_view path) {
  const std::string target = rooted(path);
  const auto response =
      send("GET", target, {{"Accept", kPageAccept}}, std::nullopt, kPageTimeoutMs);
  // Statuses below 400, redirects included, return their body as success.
  if (response.status >= 400) {
    throw status_failure(response.status, "ZTE F-series GET " + target + " returned HTTP " +
                                              std::to_string(response.status));
  }
  return response.body;
}

std::string FSeriesClient::postForm(std::string_view path, FormPairs fields) {
  if (const auto token = getSessionToken()) {
    bool named = false;
    // A token the caller already put in the fields wins; the stored one is appended only when none
    // is named, so no post carries two.
    for (const auto& [name, value] : fields) named = named || name == "_sessionTOKEN";
    if (!named) fields.emplace_back("_sessionTOKEN", *token);
  }
  const std::string target = rooted(path);
  const auto response =
      send("POST", target,
           {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", kPageAccept}},
           form_urlencode(fields), kPageTimeoutMs);
  if (response.status >= 400) {
    throw status_failure(response.status, "ZTE F-series POST " + target + " returned HTTP " +
                                              std::to_string(response.status));
  }
  return response.body;
}

void FSeriesClient::setSessionToken(std::optional<std::string> token) {
  std::lock_guard lock(mutex_);
  session_token_ = std::move(token);
}

std::optional<std::string> FSeriesClient::getSessionToken() const {
  std::lock_guard lock(mutex_);
  return session_token_;
}

}  // namespace quorvel::router::zte_fxxx
