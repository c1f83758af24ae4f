#pragma once

#include <string>
#include <string_view>

namespace quorvel::router {

// Decodes the character references that router pages put in titles and values: numeric ones
// (&#DD; and &#xHH;, written as UTF-8; a value that is no Unicode scalar becomes U+FFFD) and
// &quot; &apos; &lt; &gt; &amp;. Decoding is one pass, so nothing is decoded twice: "&amp;lt;"
// gives the text "&lt;".
[[nodiscard]] std::string decode_entities(std::string_view text);

// Appends the UTF-8 form of a code point; U+FFFD for surrogates and values past U+10FFFF.
void append_utf8(std::string& out, char32_t code_point);

}  // namespace quorvel::router
