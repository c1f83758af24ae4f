#pragma once

#include <optional>
#include <string>

#include "host/http/curl_handles.hpp"
#include "host/http/response_headers.hpp"

namespace quorvel::http {

struct TransferPlan {
  std::string url;
  std::string method;  // already upper-case and a valid token
  const std::optional<std::string>* body = nullptr;
  curl_slist* headers = nullptr;
  long limit_ms = 0;
  // The jar to read and fill; null gives the transfer a private, empty jar of its own.
  CURLSH* shared_jar = nullptr;
};

struct TransferOutcome {
  CURLcode code = CURLE_OK;
  std::string error_detail;  // libcurl's error buffer
  long status = 0;
  ResponseHeaders headers;
  std::string body;  // raw bytes, decoded content encoding
};

// Whether the request goes out with a body (possibly of zero length) and so a content type
// libcurl would otherwise invent for it.
bool sends_request_body(const std::string& method, const std::optional<std::string>& body);

// Runs one request on a pooled handle, replacing every option its previous request set. (Not
// through curl_easy_reset: libcurl 7.88 leaks the cookie engine's start-up list on each reset.)
TransferOutcome run_transfer(CURL* handle, const TransferPlan& plan);

}  // namespace quorvel::http
