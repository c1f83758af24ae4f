#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// Surrounding ASCII white space removed, as the system tools pad their lines.
std::string_view trim(std::string_view text);
bool is_blank(std::string_view text);

// Tool output is raw bytes; invalid UTF-8 sequences become U+FFFD so the answer is always valid
// JSON text.
std::string utf8_lossy(std::string_view bytes);

}  // namespace quorvel
