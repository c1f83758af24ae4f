#pragma once

#include <string>

#include "host/http/curl_handles.hpp"
#include "host/http/response_headers.hpp"

namespace quorvel::http {

// A request that carried the caller's own cookie header ran with a private, empty jar so that
// the client's cookies were not added to it. This brings what its response set into the shared
// jar, with the domain and path libcurl worked out for the private one, and applies the deletions
// (a cookie set already expired) that a private jar cannot record. `handle` is the transfer's
// handle, still holding its private jar; it leaves attached to `shared_jar`.
void merge_private_cookies(CURL* handle, CURLSH* shared_jar, const ResponseHeaders& headers,
                           const std::string& host, const std::string& path);

}  // namespace quorvel::http
