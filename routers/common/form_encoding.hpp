#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel::router {

using FormPairs = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes the UTF-8 bytes of every character other than A-Z a-z 0-9 - _ . ! ~ * ' ( ),
// as upper-case %XX (the encoding of a URL component).
[[nodiscard]] std::string component_encode(std::string_view text);

// The application/x-www-form-urlencoded serialiser of the WHATWG URL Standard: A-Z a-z 0-9 * - . _
// kept, space as "+", every other byte as %XX; pairs joined by "&" in order.
[[nodiscard]] std::string form_urlencode(std::string_view text);
[[nodiscard]] std::string form_urlencode(const FormPairs& pairs);

}  // namespace quorvel::router
