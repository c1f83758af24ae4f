#include "host/http/request_headers.hpp"

#include <strings.h>

#include <algorithm>
#include <cctype>

#include "host/core/command_error.hpp"

namespace quorvel::http {
namespace {

// RFC 9110 token characters.
bool is_token_char(char c) {
  static constexpr std::string_view extra = "!#$%&'*+-.^_`|~";
  return std::isalnum(static_cast<unsigned char>(c)) || extra.find(c) != std::string_view::npos;
}

bool is_token(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), is_token_char);
}

// Bytes past 127 are allowed, as in the header values browsers send; line breaks, NUL and the
// other control characters (tab aside) are not, since they would split or end the header.
bool is_field_value(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte == '\t' || (byte >= 32 && byte != 127);
  });
}

void append(HeaderList& list, const std::string& line) {
  curl_slist* grown = curl_slist_append(list.get(), line.c_str());
  if (!grown) throw BridgeError(BridgeErrorKind::Internal, "no memory for the request headers");
  static_cast<void>(list.release());
  list.reset(grown);
}

}  // namespace

std::string validated_method(std::string_view method) {
  std::string upper(method);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (!is_token(upper)) {
    throw BridgeError(BridgeErrorKind::InvalidRequest,
                      upper.empty() ? "bad method: the method is empty"
                                    : "bad method: invalid HTTP method token \"" + upper + "\"");
  }
  return upper;
}

bool names_header(const HeaderPairs& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(), [name](const auto& header) {
    return header.first.size() == name.size() &&
           strncasecmp(header.first.data(), name.data(), name.size()) == 0;
  });
}

HeaderList build_header_list(const HeaderPairs& headers, bool sends_body) {
  HeaderList list;
  for (const auto& [name, value] : headers) {
    if (!is_token(name)) {
      throw BridgeError(BridgeErrorKind::InvalidRequest,
                        "invalid HTTP header name \"" + name + "\"");
    }
    if (!is_field_value(value)) {
      // The value itself is left out: it may be a session cookie or a credential.
      throw BridgeError(BridgeErrorKind::InvalidRequest,
                        "invalid value for HTTP header \"" + name + "\"");
    }
    // "Name;" is libcurl's way to send a header whose value is empty.
    append(list, value.empty() ? name + ";" : name + ": " + value);
  }
  if (!names_header(headers, "user-agent")) {
    append(list, "User-Agent: " + std::string(kDefaultUserAgent));
  }
  if (!names_header(headers, "accept")) append(list, "Accept: " + std::string(kDefaultAccept));
  if (sends_body && !names_header(headers, "content-type")) append(list, "Content-Type:");
  if (!names_header(headers, "expect")) append(list, "Expect:");
  // Compressing a small page costs a router more than the local network saves, so none is asked
  // for unless the caller does; a compressed answer is decoded either way.
  if (!names_header(headers, "accept-encoding")) append(list, "Accept-Encoding:");
  return list;
}

}  // namespace quorvel::http
