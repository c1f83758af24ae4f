#pragma once

#include <string>
#include <string_view>

#include "host/http/http_bridge.hpp"

namespace quorvel::router::h188a {

struct LoginChainResult {
  std::string sessToken;  // the login answer's token; kept for diagnosis only
  std::string tmpToken;   // the page token of the admin shell: the session's first token
};

// Signs in to the router at `address`: loads "/", displaces or adopts an open admin session when
// the page shows one, fetches the bootstrap token and the salt, posts the salted password hash
// and loads the admin shell for its page token. Throws InvalidCredentialsError, LoginChainError
// or TakeoverError; nothing of a failed chain is kept.
LoginChainResult run_login_chain(http::HttpState& http, std::string_view address,
                                 std::string_view username, std::string_view password);

}  // namespace quorvel::router::h188a
