#include "host/http/transfer.hpp"

#include <array>

namespace quorvel::http {
namespace {

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* outcome) {
  static_cast<TransferOutcome*>(outcome)->headers.add_line(std::string_view(data, size * count));
  return size * count;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* raw) {
  auto* outcome = static_cast<TransferOutcome*>(raw);
  const std::size_t bytes = size * count;
  if (bytes > outcome->max_answer_bytes - outcome->body.size()) {
    // Answering fewer bytes than given makes libcurl stop the transfer with a write error.
    outcome->too_large = true;
    return 0;
  }
  outcome->body.append(data, bytes);
  return bytes;
}

void set_method_and_body(CURL* handle, const TransferPlan& plan) {
  const std::optional<std::string>& body = *plan.body;
  // Back to a plain GET first: the handle still holds the previous request's method and body.
  curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(-1));
  curl_easy_setopt(handle, CURLOPT_POSTFIELDS, nullptr);
  curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, nullptr);
  curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  if (plan.method == "HEAD") {
    curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
    return;
  }
  if (sends_request_body(plan.method, body)) {
    static const std::string nothing;
    const std::string& bytes = body ? *body : nothing;
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, bytes.c_str());
  }
  if (plan.method != "GET" && plan.method != "POST") {
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, plan.method.c_str());
  } else if (plan.method == "GET" && body) {
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "GET");
  }
}

}  // namespace

bool sends_request_body(const std::string& method, const std::optional<std::string>& body) {
  if (method == "HEAD") return false;
  // Methods whose request carries a body by nature say so with a zero length when they have
  // none, as servers may otherwise wait for one or refuse the request.
  return body.has_value() || method == "POST" || method == "PUT" || method == "PATCH";
}

TransferOutcome run_transfer(CURL* handle, const TransferPlan& plan) {
  TransferOutcome outcome;
  outcome.max_answer_bytes = plan.max_answer_bytes;
  std::array<char, CURL_ERROR_SIZE> error_buffer{};

  curl_easy_setopt(handle, CURLOPT_URL, plan.url.c_str());
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, plan.limit_ms);
  curl_easy_setopt(handle, CURLOPT_SHARE, plan.shared_jar);
  // Off the share the handle has no jar; this makes it a fresh, empty one for the transfer.
  if (!plan.shared_jar) curl_easy_setopt(handle, CURLOPT_COOKIEFILE, "");
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, plan.headers);
  set_method_and_body(handle, plan);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &on_header);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &outcome);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &on_body);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &outcome);
  // An answer that announces a larger size is refused before any of it is read.
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                   static_cast<curl_off_t>(plan.max_answer_bytes));
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error_buffer.data());

  outcome.code = curl_easy_perform(handle);
  if (outcome.code == CURLE_FILESIZE_EXCEEDED) outcome.too_large = true;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &outcome.status);
  outcome.error_detail = error_buffer.data();
  // The buffer dies with this frame; the handle must not write to it later.
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, nullptr);
  return outcome;
}

}  // namespace quorvel::http
