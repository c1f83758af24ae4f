#pragma once

#include <cstdint>
#include <string>

#include "host/http/http_bridge.hpp"
#include "routers/common/form_encoding.hpp"
#include "routers/huawei-hg8145/session/hg8145_session.hpp"

// The router's `.cgi` form handlers, each guarded by a token read from the page that owns the
// form.
namespace quorvel::router::hg8145::ops {

struct TokenForm {
  std::string formPage;  // the page that owns the form and issues its token
  std::string handler;   // the handler's path with its query
  FormPairs fields;      // the form without its token, which goes last
  std::uint64_t timeoutMs = 6000;
  // AuthenticationFailedException's message when the form page gives no token.
  std::string noTokenMessage;
};

// Reads a fresh token and posts the form with it. When the post meets the login page, the
// session is signed in again and the form is posted once more with a token read in the new
// session: the router takes a token once, and only in the session that issued it. The router's
// answer says nothing about the outcome, so the caller reads the result back.
http::HttpResponse post_token_form(Hg8145Session& session, const TokenForm& form);

}  // namespace quorvel::router::hg8145::ops
