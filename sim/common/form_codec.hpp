#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel::sim {

// Name/value pairs in the order they were sent.
using FormPairs = std::vector<std::pair<std::string, std::string>>;

// Decodes application/x-www-form-urlencoded text ("+" is a space, %XX a byte). A "%" that is
// not followed by two hexadecimal digits stays as it is, as browsers' servers treat it.
std::string form_decode(std::string_view text);

// Splits a query string or form body at "&" and each piece at its first "=", decoding both sides.
// Empty pieces are skipped; a piece without "=" is a name with an empty value.
FormPairs parse_form(std::string_view text);

// The first value of name in pairs, if any.
std::optional<std::string> form_value(const FormPairs& pairs, std::string_view name);

// The value of one cookie in a Cookie request header, if present.
std::optional<std::string> cookie_value(std::string_view cookie_header, std::string_view name);

}  // namespace quorvel::sim
