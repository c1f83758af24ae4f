#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::router::h188a {

// What the router's landing page "/" shows.
enum class LoginPage {
  loginForm,   // the sign-in form
  takeover,    // another admin session is open; the router offers to displace it
  adminShell,  // an admin session of this client is still open
  unknown,
};

[[nodiscard]] std::string_view login_page_name(LoginPage page);
[[nodiscard]] LoginPage classify_login_page(std::string_view body);

// The identifier the takeover form posts back; "1" when the page names preempt_sessid without a
// readable value; none when the page does not mention it.
[[nodiscard]] std::optional<std::string> extract_preempt_id(std::string_view body);

// The login salt: the answer with its XML declaration and every tag removed, trimmed.
[[nodiscard]] std::string extract_salt(std::string_view body);

// The router answers admin requests of a dead session with its timeout page or a short login
// page (1450 to 1520 characters) instead of data. An answer in that length window is taken for
// the login page only when it is neither an XML data answer nor a page carrying a token.
[[nodiscard]] bool is_session_expired_page(std::string_view body);

}  // namespace quorvel::router::h188a
