#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The HG8145 has no data API: its pages are server-rendered and carry their data as constructor
// calls in inline scripts (`new stWlan("…", "1", …)`). These routines read those scripts as text,
// without running them.
namespace quorvel::router::hg8145 {

// The argument text of every `new <name>(…)` call, in page order. Parentheses inside quoted
// strings do not count, and a backslash in a string escapes the next character, so a value such
// as "a)b" stays in one call. A call left open at the end of the page is dropped.
[[nodiscard]] std::vector<std::string> extract_constructor_calls(std::string_view page,
                                                                 std::string_view name);

// Splits an argument text at the commas outside strings and brackets. Pieces are trimmed and lose
// one pair of matching surrounding quotes; empty pieces between commas stay (""), an empty last
// piece (a trailing comma) is dropped. Escapes inside strings are kept as written.
[[nodiscard]] std::vector<std::string> split_script_args(std::string_view text);

// Every `\xHH` replaced by the character of that code. The firmware escapes each byte of a UTF-8
// name separately, so the bytes are reassembled; when they do not form UTF-8, each code is taken
// as the Latin-1 character it names, as the page's own script would read it.
[[nodiscard]] std::string decode_hex_escapes(std::string_view value);

// split_script_args followed by decode_hex_escapes on every value: one call's values.
[[nodiscard]] std::vector<std::string> script_values(std::string_view argument_text);

// One record of a named-field constructor: parameter name and value, in parameter order.
using ScriptRecord = std::vector<std::pair<std::string, std::string>>;

// The value of `field` in a record; empty when the record has no such field.
[[nodiscard]] std::string field_of(const ScriptRecord& record, std::string_view field);

// Reads `function <name>(p1, p2, …) {` declared by the page itself and turns every `new <name>(…)`
// call into a record naming each value by its parameter ("" for values the call leaves out).
// A page without the declaration has no records: the names would only be guesses.
[[nodiscard]] std::vector<ScriptRecord> parse_script_records(std::string_view page,
                                                             std::string_view name);

}  // namespace quorvel::router::hg8145
