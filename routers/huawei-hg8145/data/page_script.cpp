/*
 * Reads records that the router's pages build in script. A `function Name(a, b, ...) {`
 * declaration gives the field names, and each `new Name(...)` call gives one record. A call's
 * argument text is split at top-level commas, outer quotes are stripped, and \xHH escapes are
 * decoded, as raw bytes when those form valid UTF-8 and as Latin-1 otherwise. Values pair with
 * parameters by position. A page without the declaration yields no records even when it has calls.
 */
#include "routers/huawei-hg8145/data/page_script.hpp"

#include <cctype>

#include "host/core/ascii.hpp"
#include "host/core/utf8.hpp"

namespace quorvel::router::hg8145 {
namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool is_identifier_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$';
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Where the parenthesis opened at `open` closes, skipping strings; npos when it never does.
std::size_t matching_parenthesis(std::string_view text, std::size_t open) {
  // Depth starts at 1 for the parenthesis at `open`. Parentheses inside quoted strings are
  // ignored, and a backslash there skips the next character.
  int depth = 1;
  char quote = 0;
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == '\\') {
        ++i;
      } else if (c == quote) {
        quote = 0;
      }
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return i;
    }
  }
  return std::string_view::npos;
}

// Only codes below 0x100 arrive here, so two bytes always suffice; for example, 0xE9 becomes C3
// A9.
std::string append_utf8(std::string out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

// Only the \xHH form with two hex digits is decoded. Any other backslash sequence is copied
// unchanged.
std::string decode_escapes(std::string_view value, bool as_latin1) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 3 < value.size() + 0 && value[i + 1] == 'x' &&
        hex_digit(value[i + 2]) >= 0 && hex_digit(value[i + 3]) >= 0) {
      const auto code =
          static_cast<unsigned>(hex_digit(value[i + 2]) * 16 + hex_digit(value[i + 3]));
      if (as_latin1) {
        out = append_utf8(std::move(out), code);
      } else {
        out += static_cast<char>(code);
      }
      // Together with the loop's own increment, this moves past all four characters of the escape.
      i += 3;
    } else {
      out += value[i];
    }
  }
  return out;
}

}  // namespace

// The "(" of the next `keyword name (` at or after `from`: the keyword as a whole word, white
// space after it, then the name and the parenthesis with white space anywhere between. `from`
// moves past the keyword found, so a caller that rejects the match goes on searching.
static std::size_t find_keyword_paren(std::string_view page, std::string_view keyword,
                                      std::string_view name, std::size_t& from) {
  while (true) {
    const std::size_t at = page.find(keyword, from);
    if (at == std::string_view::npos) return std::string_view::npos;
    from = at + keyword.size();
    // The keyword must stand as a whole word, so "renew Foo(" is not taken as `new`.
    if (at > 0 && is_identifier_char(page[at - 1])) continue;
    std::size_t i = from;
    // At least one white-space character must follow the keyword, so "newFoo(" is rejected.
    if (i >= page.size() || !is_space(page[i])) continue;
    while (i < page.size() && is_space(page[i])) ++i;
    // After the name, only white space may come before "(", so "USERDeviceX(" fails when searching
    // for USERDevice.
    if (page.substr(i, name.size()) != name) continue;
    i += name.size();
    while (i < page.size() && is_space(page[i])) ++i;
    if (i >= page.size() || page[i] != '(') continue;
    return i;
  }
}

std::vector<std::string> extract_constructor_calls(std::string_view page, std::string_view name) {
  std::vector<std::string> calls;
  if (name.empty()) return calls;
  std::size_t from = 0;
  while (true) {
    // Each search restarts after the previous call's closing parenthesis, so calls nested inside
    // an argument list are not returned separately.
    const std::size_t i = find_keyword_paren(page, "new", name, from);
    if (i == std::string_view::npos) break;
    const std::size_t close = matching_parenthesis(page, i);
    // An unclosed call ends the scan, keeping the calls found so far.
    if (close == std::string_view::npos) break;
    calls.emplace_back(page.substr(i + 1, close - i - 1));
    from = close + 1;
  }
  return calls;
}

std::vector<std::string> split_script_args(std::string_view text) {
  std::vector<std::string> pieces;
  const auto finish = [&](std::string_view piece) {
    piece = trim(piece);
    // One pair of matching outer quotes is stripped: "'a,b'" gives a,b, while a piece that opens
    // and closes with different quote marks keeps both.
    if (piece.size() >= 2 && (piece.front() == '"' || piece.front() == '\'') &&
        piece.back() == piece.front()) {
      piece = piece.substr(1, piece.size() - 2);
    }
    pieces.emplace_back(piece);
  };
  int depth = 0;
  char quote = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == '\\') {
        ++i;
      } else if (c == quote) {
        quote = 0;
      }
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      --depth;
    } else if (c == ',' && depth == 0) {
      finish(text.substr(start, i - start));
      start = i + 1;
    }
  }
  const std::string_view last = start <= text.size() ? text.substr(start) : std::string_view();
  // A blank trailing piece is dropped, so "1, 2," gives two pieces. An empty piece between two
  // commas is still kept, and an empty text gives none.
  if (!trim(last).empty()) finish(last);
  return pieces;
}

std::string decode_hex_escapes(std::string_view value) {
  std::string bytes = decode_escapes(value, false);
  // The raw bytes are kept when lossy UTF-8 conversion leaves them unchanged; for example,
  // \xC3\xA9 stays as those two bytes. A lone \xE9 is changed by the conversion, so the value is
  // decoded again as Latin-1.
  if (utf8_lossy(bytes) == bytes) return bytes;
  return utf8_lossy(decode_escapes(value, true));
}

std::vector<std::string> script_values(std::string_view argument_text) {
  std::vector<std::string> values = split_script_args(argument_text);
  for (auto& value : values) value = decode_hex_escapes(value);
  return values;
}

// The search is linear by exact field name. A missing field gives an empty string, the same as an
// empty value.
std::string field_of(const ScriptRecord& record, std::string_view field) {
  for (const auto& [name, value] : record) {
    if (name == field) return value;
  }
  return {};
}

std::vector<ScriptRecord> parse_script_records(std::string_view page, std::string_view name) {
  std::vector<ScriptRecord> records;
  if (name.empty()) return records;
  // The declaration: "function", the name, "(" parameters ")" and "{", white space anywhere.
  std::vector<std::string> parameters;
  bool declared = false;
  std::size_t from = 0;
  // A `function Name(` with no "{" after its ")" is skipped, and the search goes on because
  // find_keyword_paren has already moved `from` past it.
  while (!declared) {
    const std::size_t i = find_keyword_paren(page, "function", name, from);
    if (i == std::string_view::npos) break;
    // The first ")" after "(" closes the list, which assumes the parameters are plain names.
    const std::size_t close = page.find(')', i);
    if (close == std::string_view::npos) break;
    std::size_t brace = close + 1;
    while (brace < page.size() && is_space(page[brace])) ++brace;
    if (brace >= page.size() || page[brace] != '{') continue;
    const std::string_view list = page.substr(i + 1, close - i - 1);
    std::size_t begin = 0;
    while (begin <= list.size()) {
      const std::size_t comma = list.find(',', begin);
      const std::string_view parameter =
          trim(list.substr(begin, comma == std::string_view::npos ? list.npos : comma - begin));
      // Empty pieces are dropped, so "a, ,b" gives two fields, and `function Name()` gives records
      // with no fields.
      if (!parameter.empty()) parameters.emplace_back(parameter);
      if (comma == std::string_view::npos) break;
      begin = comma + 1;
    }
    declared = true;
  }
  if (!declared) return records;
  for (const auto& call : extract_constructor_calls(page, name)) {
    const auto values = script_values(call);
    ScriptRecord record;
    record.reserve(parameters.size());
    for (std::size_t index = 0; index < parameters.size(); ++index) {
      record.emplace_back(parameters[index],
                          index < values.size() ? std::string(trim(values[index])) : std::string());
    }
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace quorvel::router::hg8145
