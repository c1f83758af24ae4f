#include "routers/huawei-hg6xx/data/login_answer.hpp"

#include <array>
#include <vector>

#include "routers/common/regex.hpp"

namespace quorvel::router::hg6xx {
namespace {

// The router's error categories and how each reaches the user: the first row whose text the
// category contains decides; a category no row names is a plain wrong password. Newer firmware
// wants a CSRF token the console does not fetch yet, which is no fault of the user's password.
struct CategoryRow {
  std::string_view contains;
  RefusalKind kind;
  const char* message;
};
const std::array<CategoryRow, 3> kErrorCategories{{
    {"csrf", RefusalKind::authenticationFailed, kCsrfMessage},
    {"lock", RefusalKind::invalidCredentials, kAccountLockedMessage},
    {"overrun", RefusalKind::invalidCredentials, kAccountLockedMessage},
}};

const std::vector<std::string_view> kWrongPasswordMarks{"pageName = '/'",
                                                        "pageName=\"/\"",
                                                        "login.asp",
                                                        "FailStat = '1'",
                                                        "FailStat = \"1\"",
                                                        "LoginFailedFlag = '1'",
                                                        "LoginFailedFlag = \"1\"",
                                                        "DivErrPage",
                                                        "DivErrPromt",
                                                        "fail"};

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

std::optional<LoginRefusal> read_login_refusal(std::string_view body) {
  if (!contains(body, "errorCategory")) return std::nullopt;
  static const Regex value(R"re("errorCategory"\s*:\s*"([^"]*)")re");
  LoginRefusal refusal;
  const auto match = value.find(body);
  refusal.category = match ? match->group(1) : "login_unknown";
  for (const CategoryRow& row : kErrorCategories) {
    if (contains(refusal.category, row.contains)) {
      refusal.kind = row.kind;
      refusal.message = row.message;
      return refusal;
    }
  }
  return refusal;
}

bool is_optixstar_wrong_password(std::string_view body) {
  for (const auto mark : kWrongPasswordMarks) {
    if (contains(body, mark)) return true;
  }
  return false;
}

bool is_optixstar_signed_in(int status, std::string_view body, std::string_view location) {
  return status == 301 || status == 302 || contains(body, "index.asp") ||
         contains(body, "main.asp") || contains(location, "index");
}

}  // namespace quorvel::router::hg6xx
