#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::router::zte_fxxx {

// One field of a loginData answer, which firmware versions write as JSON, XML or query-string
// text. The first form found wins: a JSON string member, a bare JSON value (null reads as ""),
// an element of that name (any case), a name=value pair at the start or after "&" or a line
// break (percent-decoded); "" when the field is nowhere.
[[nodiscard]] std::string extract_login_field(std::string_view body, std::string_view name);

// The salt of a login_token answer: the text without its tags, trimmed; the first double-quoted
// text in it when there is one.
[[nodiscard]] std::string read_salt(std::string_view body);

// A field's text as a whole number of seconds; none when it is empty or not a number.
[[nodiscard]] std::optional<std::int64_t> read_seconds(std::string_view text);

// %XX sequences decoded to their bytes; "+" stays "+", and a "%" without two hex digits stays.
[[nodiscard]] std::string percent_decode(std::string_view text);

}  // namespace quorvel::router::zte_fxxx
