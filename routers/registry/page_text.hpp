#pragma once

#include <string>
#include <string_view>

namespace quorvel::router {

// Routers write model names in titles as numeric character references ("&#72;&#49;…") to keep
// them from plain scraping. Every `&#DD;` and `&#xHH;` (x and hex digits in any case) whose value
// is a printable ASCII character (32 to 126) becomes that character; any other numeric reference
// is dropped. Named references and malformed ones stay as they are.
[[nodiscard]] std::string decode_printable_references(std::string_view text);

}  // namespace quorvel::router
