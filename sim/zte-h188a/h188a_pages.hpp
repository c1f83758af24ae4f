#pragma once

#include <string>
#include <string_view>

namespace quorvel::sim::h188a {

// How the "another administrator is signed in" page names the session it offers to displace.
enum class PreemptStyle {
  HiddenInput,  // <input type="hidden" name="preempt_sessid" value="…">
  ScriptValue,  // var preempt_sessid = "…";
  NoValue,      // the page mentions preempt_sessid but carries no value; any value displaces
};

// The page token as the router embeds it in script: every character as a \xHH escape.
std::string escaped_token(std::string_view token);

std::string login_page();
std::string takeover_page(PreemptStyle style, std::string_view preempt_id);
std::string admin_shell_page(std::string_view token, std::string_view username);
std::string menu_page(std::string_view section, std::string_view token);

// What a menu page request answers once the session is gone: the router's short redirect page
// to the sign-in form (1,485 characters, mentions "login").
std::string session_timeout_page();
// What a data read or form post answers once the session is gone.
std::string session_timeout_xml();

// The adapter side recognises an expired session by the answer's shape alone. A live answer
// that happened to look like that would sign the console out; the router pads such an answer.
std::string avoid_expired_shape(std::string body);

}  // namespace quorvel::sim::h188a
