#pragma once

#include <string>
#include <string_view>

namespace quorvel::http {

// The bytes as UTF-8 text with every ill-formed sequence replaced by U+FFFD, one replacement per
// maximal ill-formed subpart, as browsers decode a page.
std::string decode_utf8_lossy(std::string_view bytes);

}  // namespace quorvel::http
