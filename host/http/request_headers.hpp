#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/http/curl_handles.hpp"

namespace quorvel::http {

using HeaderPairs = std::vector<std::pair<std::string, std::string>>;

inline constexpr std::string_view kDefaultUserAgent =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 11_0) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Brivane/0.1 Chrome/120.0 Safari/537.36";
inline constexpr std::string_view kDefaultAccept = "*/*";

// The method upper-cased; throws BridgeError InvalidRequest "bad method: …" unless it is an HTTP
// token.
std::string validated_method(std::string_view method);

// Whether the caller's headers name `name` (compared without regard to case).
bool names_header(const HeaderPairs& headers, std::string_view name);

// The caller's headers in their order, then the defaults the caller did not name. libcurl's own
// additions that the caller did not ask for (a form content type on a body, "Expect:
// 100-continue" on a large one, the list of encodings it can decode) are switched off. Throws
// BridgeError InvalidRequest for a name that is not a token or a value with a control character.
HeaderList build_header_list(const HeaderPairs& headers, bool sends_body);

}  // namespace quorvel::http
