#pragma once

#include <optional>
#include <string>

#include "host/http/curl_handles.hpp"
#include "host/http/response_headers.hpp"

namespace quorvel::http {

// The most answer bytes (after content decoding) one request may bring. A router page is at most
// a few hundred kilobytes; the largest legitimate answer is the speed test's download sample of
// 25,000,000 bytes. Above this the transfer is stopped, so a broken or hostile device cannot make
// the Host buffer without end (or unpack a small compressed answer into gigabytes).
inline constexpr std::size_t kMaxAnswerBytes = 32 * 1024 * 1024;

struct TransferPlan {
  std::string url;
  std::string method;  // already upper-case and a valid token
  const std::optional<std::string>* body = nullptr;
  curl_slist* headers = nullptr;
  long limit_ms = 0;
  // The jar to read and fill; null gives the transfer a private, empty jar of its own.
  CURLSH* shared_jar = nullptr;
  std::size_t max_answer_bytes = kMaxAnswerBytes;
};

struct TransferOutcome {
  CURLcode code = CURLE_OK;
  std::string error_detail;  // libcurl's error buffer
  long status = 0;
  ResponseHeaders headers;
  std::string body;  // raw bytes, decoded content encoding
  // The answer went past the plan's byte limit and the transfer was stopped there.
  bool too_large = false;
  std::size_t max_answer_bytes = kMaxAnswerBytes;
};

// Whether the request goes out with a body (possibly of zero length) and so a content type
// libcurl would otherwise invent for it.
bool sends_request_body(const std::string& method, const std::optional<std::string>& body);

// Runs one request on a pooled handle, replacing every option its previous request set. (Not
// through curl_easy_reset: libcurl 7.88 leaks the cookie engine's start-up list on each reset.)
TransferOutcome run_transfer(CURL* handle, const TransferPlan& plan);

}  // namespace quorvel::http
