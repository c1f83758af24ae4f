/*
 * Sorts a libcurl result code into an error kind. The checks run in a fixed order: time-out,
 * connect failure, build failure, then a TLS hint in the text. A connect failure whose message
 * mentions TLS therefore stays Network.
 */
#include "host/http/transfer_error.hpp"

namespace quorvel::http {
namespace {

bool is_time_out(CURLcode code) {
  return code == CURLE_OPERATION_TIMEDOUT;
}

bool is_connect_failure(CURLcode code) {
  return code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
         code == CURLE_COULDNT_RESOLVE_PROXY;
}

bool is_build_failure(CURLcode code) {
  return code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL ||
         code == CURLE_BAD_FUNCTION_ARGUMENT;
}

// The search is case-sensitive, so "Tls" would not match.
bool mentions_tls(const std::string& description) {
  return description.find("certificate") != std::string::npos ||
         description.find("tls") != std::string::npos ||
         description.find("TLS") != std::string::npos;
}

}  // namespace

BridgeError map_transfer_error(CURLcode code, const std::string& detail) {
  if (is_time_out(code)) return BridgeError::timeout(0);
  // Libcurl's generic text is used only when the transfer left nothing in its error buffer.
  const std::string description = detail.empty() ? curl_easy_strerror(code) : detail;
  if (is_connect_failure(code)) {
    return BridgeError(BridgeErrorKind::Network, "connect: " + description);
  }
  if (is_build_failure(code)) return BridgeError(BridgeErrorKind::InvalidRequest, description);
  if (mentions_tls(description)) return BridgeError(BridgeErrorKind::Tls, description);
  return BridgeError(BridgeErrorKind::Network, description);
}

}  // namespace quorvel::http
