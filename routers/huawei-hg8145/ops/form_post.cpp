/*
 * Posts a token-guarded form by building the request inside the rebuild callback, so each attempt,
 * including the one after a new sign-in, reads its own token from the form page. The token field
 * is appended after the form's own fields.
 */
#include "routers/huawei-hg8145/ops/form_post.hpp"

#include "routers/huawei-hg8145/ops/page_reads.hpp"

namespace quorvel::router::hg8145::ops {

http::HttpResponse post_token_form(Hg8145Session& session, const TokenForm& form) {
  return session.auth_fetch_rebuilt([&session, &form] {
    const auto token = fetch_ont_token(session, form.formPage);
    if (!token) throw AuthenticationFailedException(form.noTokenMessage);
    FormPairs fields = form.fields;
    fields.emplace_back("x.X_HW_Token", *token);
    return RouterRequest{"POST",
                         form.handler,
                         {{"Content-Type", "application/x-www-form-urlencoded"},
                          {"Referer", session.url(form.formPage)}},
                         form_urlencode(fields),
                         form.timeoutMs};
  });
}

}  // namespace quorvel::router::hg8145::ops
