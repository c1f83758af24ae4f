/*
 * Turns a caller's URL text into the parts a transfer needs. The text is first cleaned as a
 * browser would and refused early if it names a scheme without an authority. libcurl's URL API
 * then parses it, and the host is rewritten in lower-case ASCII before the host key, path and
 * normalised URL are read back. Every refusal is a BridgeError InvalidRequest, either "url has no
 * host" or "bad url: " followed by libcurl's reason.
 */
#include "host/http/request_url.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>

#include "host/core/ascii.hpp"
#include "host/core/command_error.hpp"
#include "host/http/curl_handles.hpp"
#include "host/http/http_bridge.hpp"

namespace quorvel::http {
namespace {

[[noreturn]] void bad_url(std::string_view why) {
  throw BridgeError(BridgeErrorKind::InvalidRequest, "bad url: " + std::string(why));
}

[[noreturn]] void no_host() {
  throw BridgeError(BridgeErrorKind::InvalidRequest, "url has no host");
}

// Browsers drop surrounding blanks and any tab or line break, and send a space as %20; curl's
// parser refuses both, so the text is brought into that shape first.
std::string browser_cleaned(std::string_view text) {
  const auto is_blank = [](unsigned char c) { return c <= 0x20; };
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\t' || c == '\n' || c == '\r') continue;
    if (c == ' ') {
      out += "%20";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// A URL such as "data:text/plain,x" names a scheme that carries no authority at all. Browsers
// parse it and find no host; curl refuses it as malformed, which would give the wrong error.
bool has_opaque_scheme(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  const std::string_view scheme = text.substr(0, colon);
  // A scheme must start with a letter, followed by letters, digits, '+', '-' or '.'; any other
  // text is left for libcurl to judge.
  if (!std::isalpha(static_cast<unsigned char>(scheme.front()))) return false;
  const bool scheme_chars = std::all_of(scheme.begin(), scheme.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
  if (!scheme_chars) return false;
  const std::string lower = lower_ascii(scheme);
  static constexpr std::array<std::string_view, 6> special = {"http", "https", "ws",
                                                              "wss",  "ftp",   "file"};
  if (std::find(special.begin(), special.end(), lower) != special.end()) return false;
  return !text.substr(colon + 1).starts_with("//");
}

std::optional<std::string> get_part(CURLU* url, CURLUPart part, unsigned flags,
                                    CURLUcode* code = nullptr) {
  char* raw = nullptr;
  const CURLUcode rc = curl_url_get(url, part, &raw, flags);
  CurlText owned(raw);
  if (code) *code = rc;
  // A success with a null result is treated as a failure, and CurlText frees the text on every
  // path.
  if (rc != CURLUE_OK || !owned) return std::nullopt;
  return std::string(owned.get());
}

// International names in their ASCII form when libcurl can convert them, else as given.
std::string host_part(CURLU* url) {
  CURLUcode rc = CURLUE_OK;
  // The Punycode form is tried first; if that fails for any reason other than a missing host, the
  // host is read again as given, and only that second error is reported.
  if (auto host = get_part(url, CURLUPART_HOST, CURLU_PUNYCODE, &rc)) return lower_ascii(*host);
  if (rc == CURLUE_NO_HOST) no_host();
  if (auto host = get_part(url, CURLUPART_HOST, 0, &rc)) return lower_ascii(*host);
  if (rc == CURLUE_NO_HOST) no_host();
  bad_url(curl_url_strerror(rc));
}

}  // namespace

RequestUrl parse_request_url(const std::string& text) {
  ensure_curl_initialised();
  const std::string cleaned = browser_cleaned(text);
  if (has_opaque_scheme(cleaned)) no_host();

  UrlHandle url(curl_url());
  if (!url) throw BridgeError(BridgeErrorKind::Internal, "cannot allocate a URL parser");
  // CURLU_NON_SUPPORT_SCHEME lets any scheme parse here; CURLU_URLENCODE percent-encodes
  // characters the text left unencoded.
  const CURLUcode rc = curl_url_set(url.get(), CURLUPART_URL, cleaned.c_str(),
                                    CURLU_NON_SUPPORT_SCHEME | CURLU_URLENCODE);
  if (rc == CURLUE_NO_HOST) no_host();
  if (rc != CURLUE_OK) bad_url(curl_url_strerror(rc));

  RequestUrl out;
  out.host = host_part(url.get());
  // Writing the lowered host back makes the normalised URL carry the same host as host and
  // host_key.
  if (const CURLUcode set = curl_url_set(url.get(), CURLUPART_HOST, out.host.c_str(), 0);
      set != CURLUE_OK) {
    bad_url(curl_url_strerror(set));
  }
  out.host_key = out.host;
  if (auto port = get_part(url.get(), CURLUPART_PORT, CURLU_NO_DEFAULT_PORT)) {
    out.host_key += ":" + *port;
  }
  // A URL whose path cannot be read is given "/" as its path.
  out.path = get_part(url.get(), CURLUPART_PATH, 0).value_or("/");
  CURLUcode url_rc = CURLUE_OK;
  auto normalized = get_part(url.get(), CURLUPART_URL, CURLU_NO_DEFAULT_PORT, &url_rc);
  if (!normalized) bad_url(curl_url_strerror(url_rc));
  out.normalized = std::move(*normalized);
  return out;
}

std::string host_of(const std::string& url) {
  return parse_request_url(url).host_key;
}

}  // namespace quorvel::http
