/*
 * Implements the session holder: address normalising, the mutex-guarded cookie name and value, and
 * the form POST that attaches them. Each accessor takes the lock and returns a copy, so a caller
 * never sees a name from one setSession paired with a value from another.
 */
#include "routers/huawei-hg6xx/session/hg6xx_client.hpp"

#include "host/core/ascii.hpp"
#include "routers/huawei-hg6xx/session/router_requests.hpp"

namespace quorvel::router::hg6xx {

std::string bare_address(std::string_view address) {
  const std::string lowered = lower_ascii(address.substr(0, 8));
  if (lowered.starts_with("https://")) {
    address.remove_prefix(8);
  } else if (lowered.starts_with("http://")) {
    address.remove_prefix(7);
  }
  while (address.ends_with('/')) address.remove_suffix(1);
  return std::string(address);
}

Hg6xxClient::Hg6xxClient(http::HttpState& http, std::string_view address)
    : http_(http), gateway_ip_(bare_address(address)) {}

void Hg6xxClient::setSession(std::string name, std::string value) {
  std::lock_guard lock(mutex_);
  cookie_name_ = std::move(name);
  cookie_value_ = std::move(value);
}

void Hg6xxClient::clearSession() {
  std::lock_guard lock(mutex_);
  // The name is kept for the next login's default.
  cookie_value_.reset();
}

std::string Hg6xxClient::getSessionCookieName() const {
  std::lock_guard lock(mutex_);
  return cookie_name_;
}

std::optional<std::string> Hg6xxClient::getSessionCookieValue() const {
  std::lock_guard lock(mutex_);
  return cookie_value_;
}

std::optional<std::string> Hg6xxClient::cookie_header() const {
  std::lock_guard lock(mutex_);
  if (!cookie_value_) return std::nullopt;
  // The name and value are read under one lock, so they come from the same setSession.
  return cookie_name_ + "=" + *cookie_value_;
}

http::HttpResponse Hg6xxClient::postForm(std::string_view path, const FormPairs& fields) const {
  HeaderList headers{{"Content-Type", "application/x-www-form-urlencoded"},
                     {"Accept", "application/json, */*"}};
  // The cookie is copied out first, so no lock is held while the request runs.
  if (auto cookie = cookie_header()) headers.emplace_back("Cookie", std::move(*cookie));
  return send_to_router(http_, "POST", router_url(protocol(), gateway_ip_, path),
                        std::move(headers), form_urlencode(fields), kFormTimeoutMs);
}

}  // namespace quorvel::router::hg6xx
