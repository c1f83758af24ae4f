#include "routers/zte-h188a/session/login_page.hpp"

#include <array>

#include "host/core/ascii.hpp"
#include "host/core/utf8.hpp"
#include "routers/common/regex.hpp"

namespace quorvel::router::h188a {
namespace {

bool contains(std::string_view text, std::string_view needle) {
  return text.find(needle) != std::string_view::npos;
}

}  // namespace

std::string_view login_page_name(LoginPage page) {
  switch (page) {
    case LoginPage::loginForm:
      return "loginForm";
    case LoginPage::takeover:
      return "takeover";
    case LoginPage::adminShell:
      return "adminShell";
    case LoginPage::unknown:
      return "unknown";
  }
  return "unknown";
}

LoginPage classify_login_page(std::string_view body) {
  static const Regex shell_marker(R"(id=["'](?:mainNavigator|page_container|class2MenuItem)["'])");
  if (contains(body, "Frm_Username")) return LoginPage::loginForm;
  if (contains(body, "preempt_sessid")) return LoginPage::takeover;
  if (shell_marker.contains(body) || contains(body, "g_logUserName")) return LoginPage::adminShell;
  return LoginPage::unknown;
}

std::optional<std::string> extract_preempt_id(std::string_view body) {
  static const std::array<Regex, 4> patterns{
      Regex(
          R"(<input\b[^>]*\bname\s*=\s*["']?preempt_sessid\b["']?[^>]*?\bvalue\s*=\s*["']?([^"'>\s]+))",
          Regex::kCaseless),
      Regex(
          R"(<input\b[^>]*\bvalue\s*=\s*["']?([^"'>\s]+)["']?[^>]*?\bname\s*=\s*["']?preempt_sessid\b)",
          Regex::kCaseless),
      Regex(R"(preempt_sessid["']?\s*[:=]\s*["']([^"']+)["'])", Regex::kCaseless),
      Regex(
          R"(<input\b[^>]*\bname\s*=\s*["']?(?:sessid|SessionId|sessionID)\b["']?[^>]*?\bvalue\s*=\s*["']?([^"'>\s]+))",
          Regex::kCaseless),
  };
  for (const auto& pattern : patterns) {
    if (auto match = pattern.find(body)) return match->group(1);
  }
  if (contains(body, "preempt_sessid")) return std::string("1");
  return std::nullopt;
}

std::string extract_salt(std::string_view body) {
  static const Regex declaration(R"(<\?xml.*?\?>)", Regex::kCaseless | Regex::kDotAll);
  static const Regex tag("<[^>]*>");
  std::string text(body);
  if (auto match = declaration.find(text)) text.erase(match->begin, match->end - match->begin);
  return std::string(trim(tag.replace_all(text, "")));
}

bool is_session_expired_page(std::string_view body) {
  if (contains(body, "SessionTimeout")) return true;
  const std::size_t length = utf8_length(body);
  if (length < 1450 || length > 1520 || !contains(body, "login")) return false;
  // The length window is the router's short redirect page to the sign-in form. A live answer can
  // fall in the same window and mention "login" (a device called login-pc), but it still shows
  // what it is: a data answer is an XML document under ajax_response_xml_root, and a menu page
  // or the shell carries a page token. The redirect page has neither, because it has no session.
  return !contains(body, "<ajax_response_xml_root") && !contains(body, "_sessionTmpToken");
}

}  // namespace quorvel::router::h188a
