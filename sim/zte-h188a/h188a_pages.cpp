/*
 * Builds the HTML and XML bodies the simulated admin interface answers with. Full pages share one
 * document head. The sign-in page's script runs three requests in order: fetch the entry token,
 * fetch the salt, then post the SHA-256 of the password plus the salt with that token. Menu pages
 * are fragments that embed the page token as \xHH escapes. A client tells an expired session by
 * the answer's shape: the timeout page is padded to a fixed length, and avoid_expired_shape pads
 * live answers that would otherwise look the same.
 */
#include "sim/zte-h188a/h188a_pages.hpp"

namespace quorvel::sim::h188a {

namespace {

// Falls inside the 1450–1520 window that looks_expired treats as a sign-in redirect.
constexpr size_t kExpiredPageLength = 1485;

// The login, takeover, shell and timeout pages start with this head; menu_page builds a fragment
// without it.
const char* const kHead =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n"
    "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\" />\n"
    "<meta http-equiv=\"Pragma\" content=\"no-cache\" />\n"
    "<meta http-equiv=\"Cache-Control\" content=\"no-cache, must-revalidate\" />\n"
    "<title>ZXHN H188A</title>\n"
    "<link rel=\"stylesheet\" type=\"text/css\" href=\"/Common/css/global.css\" />\n"
    "<script type=\"text/javascript\" src=\"/Common/js/jquery.min.js\"></script>\n"
    "<script type=\"text/javascript\" src=\"/Common/js/common.js\"></script>\n";

// Matches when the body contains "SessionTimeout", or when it is 1450–1520 characters long and
// contains "login" (case-sensitive): a 1500-character body that mentions login matches.
bool looks_expired(const std::string& body) {
  return body.find("SessionTimeout") != std::string::npos ||
         (body.size() >= 1450 && body.size() <= 1520 && body.find("login") != std::string::npos);
}

}  // namespace

// Four output characters per byte: "Ab" becomes "\x41\x62".
std::string escaped_token(std::string_view token) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : token) {
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

// The script fetches login_entry first for sess_token, then login_token for the salt, and posts
// the hash of password + salt; login_need_refresh reloads the page.
std::string login_page() {
  return std::string(kHead) +
         "<script type=\"text/javascript\" src=\"/Common/js/sha256.js\"></script>\n"
         "<script type=\"text/javascript\" src=\"/Common/js/login.js\"></script>\n"
         "</head>\n<body class=\"loginBody\">\n"
         "<div id=\"loginWrapper\">\n"
         "  <div id=\"logo\"><img src=\"/img/logo_zte.png\" alt=\"ZTE\" /></div>\n"
         "  <h1 class=\"productName\">ZXHN H188A</h1>\n"
         "  <form id=\"fLogin\" name=\"fLogin\" method=\"post\" autocomplete=\"off\" "
         "onsubmit=\"return false;\">\n"
         "    <div class=\"row\"><label for=\"Frm_Username\" id=\"Frm_Username_Label\">Username"
         "</label>\n"
         "      <input type=\"text\" id=\"Frm_Username\" name=\"Frm_Username\" maxlength=\"64\" "
         "class=\"textInput\" value=\"\" /></div>\n"
         "    <div class=\"row\"><label for=\"Frm_Password\" id=\"Frm_Password_Label\">Password"
         "</label>\n"
         "      <input type=\"password\" id=\"Frm_Password\" name=\"Frm_Password\" "
         "maxlength=\"64\" "
         "class=\"textInput\" value=\"\" /></div>\n"
         "    <div class=\"row\" id=\"errmsgRow\"><span id=\"errmsg\" class=\"errorTip\"></span>"
         "</div>\n"
         "    <div class=\"row\"><input type=\"button\" id=\"LoginId\" class=\"loginButton\" "
         "value=\"Login\" /></div>\n"
         "  </form>\n"
         "  <div id=\"copyright\">&copy; ZTE Corporation. All rights reserved.</div>\n"
         "</div>\n"
         "<script type=\"text/javascript\">\n"
         "$(function () {\n"
         "  $(\"#LoginId\").click(function () {\n"
         "    $.get(\"/?_type=loginData&_tag=login_entry\", function (entry) {\n"
         "      $.get(\"/?_type=loginData&_tag=login_token\", function (xml) {\n"
         "        var salt = $(xml).text();\n"
         "        $.post(\"/?_type=loginData&_tag=login_entry\", {\n"
         "          Password: sha256($(\"#Frm_Password\").val() + salt),\n"
         "          Username: $(\"#Frm_Username\").val(),\n"
         "          _sessionTOKEN: entry.sess_token, action: \"login\"\n"
         "        }, function (answer) {\n"
         "          if (answer.login_need_refresh) { location.reload(); return; }\n"
         "          $(\"#errmsg\").text(answer.loginErrMsg || answer.promptMsg);\n"
         "        }, \"json\");\n"
         "      });\n"
         "    }, \"json\");\n"
         "  });\n"
         "});\n"
         "</script>\n</body>\n</html>\n";
}

// The preempt id goes into the markup unescaped, in the form chosen by the style.
std::string takeover_page(PreemptStyle style, std::string_view preempt_id) {
  std::string carrier;
  switch (style) {
    case PreemptStyle::HiddenInput:
      carrier = "    <input type=\"hidden\" name=\"preempt_sessid\" value=\"" +
                std::string(preempt_id) + "\" />\n";
      break;
    case PreemptStyle::ScriptValue:
      carrier = "    <script type=\"text/javascript\">var preempt_sessid = \"" +
                std::string(preempt_id) + "\";</script>\n";
      break;
    case PreemptStyle::NoValue:
      // This carrier names preempt_sessid only in a comment, so the page holds no id to send back.
      carrier = "    <!-- the displaced session is chosen by the server: preempt_sessid -->\n";
      break;
  }
  return std::string(kHead) +
         "</head>\n<body class=\"loginBody\">\n"
         "<div id=\"preemptWrapper\">\n"
         "  <h1 class=\"productName\">ZXHN H188A</h1>\n"
         "  <p class=\"tip\">Another user is already managing this device. Continuing will end "
         "that user's session.</p>\n"
         "  <form id=\"fPreempt\" method=\"post\" onsubmit=\"return false;\">\n" +
         carrier +
         "    <input type=\"button\" id=\"Btn_preempt\" value=\"Continue\" />\n"
         "    <input type=\"button\" id=\"Btn_cancel\" value=\"Cancel\" />\n"
         "  </form>\n</div>\n</body>\n</html>\n";
}

// The token is escaped byte by byte; the username is inserted as it is.
std::string admin_shell_page(std::string_view token, std::string_view username) {
  return std::string(kHead) +
         "<script type=\"text/javascript\">\n"
         "var _sessionTmpToken = \"" +
         escaped_token(token) +
         "\";\n"
         "var g_logUserName = \"" +
         std::string(username) +
         "\";\n"
         "var g_productName = \"ZXHN H188A\";\n"
         "</script>\n</head>\n<body>\n"
         "<div id=\"topBar\"><span class=\"productName\">ZXHN H188A</span>"
         "<a id=\"logOffBtn\" href=\"javascript:void(0);\">Logout</a></div>\n"
         "<div id=\"mainNavigator\">\n"
         "  <ul id=\"class1MenuItem\">\n"
         "    <li id=\"homePage\">Home</li><li id=\"internet\">Internet</li>"
         "<li id=\"localNet\">Local Network</li><li id=\"mgrAndDiag\">Management &amp; "
         "Diagnosis</li>\n"
         "  </ul>\n"
         "  <ul id=\"class2MenuItem\"></ul>\n"
         "</div>\n"
         "<div id=\"page_container\"></div>\n"
         "<div id=\"footer\">&copy; ZTE Corporation. All rights reserved.</div>\n"
         "</body>\n</html>\n";
}

std::string menu_page(std::string_view section, std::string_view token) {
  // The section name appears both in the element id and in the script variable passed to pageInit.
  std::string page = "<div id=\"menuPage_" + std::string(section) +
                     "\" class=\"menuPage\">\n"
                     "<script type=\"text/javascript\">\n"
                     "var _sessionTmpToken = \"" +
                     escaped_token(token) +
                     "\";\n"
                     "var g_menuName = \"" +
                     std::string(section) +
                     "\";\n"
                     "$(function () {\n"
                     "  pageInit(g_menuName);\n"
                     "  bindApplyButtons(g_menuName, _sessionTmpToken);\n"
                     "});\n"
                     "</script>\n"
                     "<div class=\"pageTitle\" id=\"pageTitle\"></div>\n"
                     "<div class=\"pageContent\" id=\"pageContent\">\n";
  // The real menu pages carry several kilobytes of form markup; keep the size in that range.
  for (int row = 0; row < 24; ++row) {
    // Twenty-four identical rows make up the bulk of the fragment's size.
    page += "  <div class=\"formRow\" id=\"row" + std::to_string(row) +
            "\"><span class=\"formLabel\"></span><span class=\"formField\"></span></div>\n";
  }
  page += "</div>\n</div>\n";
  // Every fragment goes through avoid_expired_shape, so a menu page cannot be mistaken for the
  // timeout page.
  return avoid_expired_shape(std::move(page));
}

std::string session_timeout_page() {
  // The page ends inside an open HTML comment, so the padding added below is invisible in a
  // browser.
  std::string page = std::string(kHead) +
                     "<script type=\"text/javascript\">\n"
                     "// The session has timed out: return to the login page.\n"
                     "if (top != self) { top.location.href = \"/\"; } else { location.href = "
                     "\"/\"; }\n"
                     "</script>\n</head>\n<body>\n"
                     "<p class=\"tip\">Your session has timed out. Please login again.</p>\n"
                     "<!--";
  const std::string tail = "-->\n</body>\n</html>\n";
  // Pads with spaces until head, message, padding and the closing tail add up to exactly
  // kExpiredPageLength characters.
  page.append(kExpiredPageLength - page.size() - tail.size(), ' ');
  return page + tail;
}

// Every error field carries "SessionTimeout", so looks_expired matches it on the text test,
// whatever its length.
std::string session_timeout_xml() {
  return "<ajax_response_xml_root><IF_ERRORSTR>SessionTimeout</IF_ERRORSTR>"
         "<IF_ERRORPARAM>SessionTimeout</IF_ERRORPARAM><IF_ERRORTYPE>SessionTimeout"
         "</IF_ERRORTYPE><IF_ERRORID>-1</IF_ERRORID></ajax_response_xml_root>";
}

std::string avoid_expired_shape(std::string body) {
  // Pads only answers that matched on the size rule; 96 spaces carry any body of 1450 or more
  // characters past 1520 (1450 + 96 = 1546), so a 1480-character page mentioning login becomes
  // 1576 and no longer matches.
  if (looks_expired(body) && body.find("SessionTimeout") == std::string::npos) {
    body.append(96, ' ');
  }
  return body;
}

}  // namespace quorvel::sim::h188a
