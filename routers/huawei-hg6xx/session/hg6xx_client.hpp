#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "host/http/http_bridge.hpp"
#include "routers/common/form_encoding.hpp"

namespace quorvel::router::hg6xx {

// The session holder: the router's address and the session cookie the login set. The family's
// admin requests carry the cookie themselves rather than trusting the shared jar, because the
// OptiXstar's pseudo-cookie is never set by the router at all. Safe to use from several threads.
class Hg6xxClient {
 public:
  static constexpr const char* kDefaultCookieName = "SessionID_R3";

  // `address` is stored without a leading "http://" or "https://" and without trailing "/".
  Hg6xxClient(http::HttpState& http, std::string_view address);

  [[nodiscard]] const std::string& gatewayIp() const { return gateway_ip_; }
  // The scheme of the holder's own posts; the HG6xx web login lives on plain http.
  [[nodiscard]] static constexpr std::string_view protocol() { return "http"; }

  void setSession(std::string name, std::string value);
  // Forgets the value only; the name stays for the next login's default.
  void clearSession();
  [[nodiscard]] std::string getSessionCookieName() const;
  [[nodiscard]] std::optional<std::string> getSessionCookieValue() const;
  // "{name}={value}" while a value is held.
  [[nodiscard]] std::optional<std::string> cookie_header() const;

  // POST http://address/path with the fields form-encoded and the session cookie while one is
  // held; answers the response unexamined. Throws BridgeError.
  http::HttpResponse postForm(std::string_view path, const FormPairs& fields) const;

 private:
  http::HttpState& http_;
  const std::string gateway_ip_;
  mutable std::mutex mutex_;
  std::string cookie_name_ = kDefaultCookieName;
  std::optional<std::string> cookie_value_;
};

// The address with one leading "http://" or "https://" (any case) and trailing "/" removed.
[[nodiscard]] std::string bare_address(std::string_view address);

}  // namespace quorvel::router::hg6xx
