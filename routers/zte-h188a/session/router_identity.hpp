#pragma once

#include <string_view>

#include "host/http/http_bridge.hpp"
#include "routers/contract/records.hpp"

namespace quorvel::router::h188a {

// Checks that the landing page at `address` is an H188A (server header names ZTE, title names
// H188A) and answers its identity and capabilities. Needs no session. RouterUnreachableException
// when the page cannot be loaded, FingerprintMismatchException with what was seen otherwise.
RouterInfo identify_router(http::HttpState& http, std::string_view address);

}  // namespace quorvel::router::h188a
