#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::router::hg6xx {

// How the console reports a refusal the router wrote into its login answer.
enum class RefusalKind {
  invalidCredentials,    // InvalidCredentialsException
  authenticationFailed,  // AuthenticationFailedException
};

struct LoginRefusal {
  std::string category;  // the router's errorCategory, "login_unknown" when it names none
  RefusalKind kind = RefusalKind::invalidCredentials;
  // The message; none: the error's default message.
  std::optional<std::string> message;
  bool operator==(const LoginRefusal&) const = default;
};

inline constexpr const char* kAccountLockedMessage =
    "Account locked. Wait a few minutes then retry.";
inline constexpr const char* kCsrfMessage =
    "HG6xx login requires CSRF token (newer firmware) \u2014 not yet implemented. Please use the "
    "\"Report problem with this adapter\" button so we can add support.";

// The router's refusal in an HG6xx login answer: none unless the body mentions `errorCategory`.
// The category's value is mapped through the family's one table of router error categories.
[[nodiscard]] std::optional<LoginRefusal> read_login_refusal(std::string_view body);

// The OptiXstar login page's own ways of saying the user name or password was wrong.
[[nodiscard]] bool is_optixstar_wrong_password(std::string_view body);

// Whether an OptiXstar login answer that set no cookie still moved on into the admin pages: a
// redirect, or a body or location pointing at the index or main page.
[[nodiscard]] bool is_optixstar_signed_in(int status, std::string_view body,
                                          std::string_view location);

}  // namespace quorvel::router::hg6xx
