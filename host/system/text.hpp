#pragma once

// Tool output is raw bytes: callers turn it into text with utf8_lossy from host/core/utf8.hpp.

#include <string_view>

#include "host/core/ascii.hpp"

namespace quorvel {

// Nothing but ASCII white space, as the system tools pad their lines.
bool is_blank(std::string_view text);

}  // namespace quorvel
