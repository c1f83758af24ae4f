#pragma once

// Tool output is raw bytes: callers turn it into text with utf8_lossy from host/core/utf8.hpp.

#include <string>
#include <string_view>

namespace quorvel {

// Surrounding ASCII white space removed, as the system tools pad their lines.
std::string_view trim(std::string_view text);
bool is_blank(std::string_view text);

}  // namespace quorvel
