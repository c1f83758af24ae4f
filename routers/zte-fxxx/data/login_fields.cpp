/*
 * Reads login answers that firmware writes in several text forms. A field is looked up as a JSON
 * string, then a bare JSON value, then an XML element, then a name=value pair, with each pattern
 * built from the escaped field name. Separate readers take the salt from a tagged answer and a
 * whole number of seconds from field text.
 */
#include "routers/zte-fxxx/data/login_fields.hpp"

#include <charconv>
#include <cmath>

#include "host/core/ascii.hpp"
#include "host/core/json.hpp"
#include "routers/common/regex.hpp"

namespace quorvel::router::zte_fxxx {
namespace {

// Field names are the adapter's own, but a name is pattern text only once escaped.
std::string escaped(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (std::string_view("\\^$.|?*+()[]{}-/").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

// The JSON string's text with its escapes undone; the raw text when they do not read.
std::string json_string_text(const std::string& raw) {
  // Parsing without exceptions yields a discarded value on bad input, so an undecodable escape
  // falls back to the raw text; raw a\"b reads as a"b.
  const Json parsed = Json::parse("\"" + raw + "\"", nullptr, false);
  return parsed.is_string() ? parsed.get<std::string>() : raw;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Two characters must follow the "%": "%41" decodes to "A", while a trailing "%4" is copied as
    // is.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hex_value(text[i + 1]);
      const int low = hex_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string extract_login_field(std::string_view body, std::string_view name) {
  const std::string key = escaped(name);
  const Regex json_string("\"" + key + R"re("\s*:\s*"((?:[^"\\]|\\.)*)")re", Regex::kDotAll);
  if (const auto match = json_string.find(body)) return json_string_text(match->group(1));

  // A bare value stops at a comma, a brace or white space: "expire": 600 gives "600".
  const Regex json_bare("\"" + key + R"re("\s*:\s*([^,}\s]*))re");
  if (const auto match = json_bare.find(body)) {
    const std::string value(trim(match->group(1)));
    return value == "null" ? std::string() : value;
  }

  const Regex element("<" + key + ">([^<]*)</" + key + ">", Regex::kCaseless);
  if (const auto match = element.find(body)) return match->group(1);

  // The name must start the body or follow "&", CR or LF, so a field whose name only ends a longer
  // name does not match.
  const Regex pair("(?:^|[&\\r\\n])" + key + "=([^&\\r\\n]*)");
  if (const auto match = pair.find(body)) return percent_decode(match->group(1));
  return {};
}

std::string read_salt(std::string_view body) {
  static const Regex tag("<[^>]*>");
  static const Regex quoted("\"([^\"]*)\"");
  // Tags are stripped before trimming: <p>"abc"</p> gives "abc" with its quotes, and the quoted
  // match then gives abc.
  const std::string text(trim(tag.replace_all(body, "")));
  if (const auto match = quoted.find(text)) return std::string(trim(match->group(1)));
  return text;
}

std::optional<std::int64_t> read_seconds(std::string_view text) {
  const std::string_view value = trim(text);
  if (value.empty()) return std::nullopt;
  double seconds = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds)) {
    return std::nullopt;
  }
  // The bound keeps the cast inside the int64 range; the cast truncates toward zero, so "12.9"
  // reads as 12.
  if (seconds > 9.0e15 || seconds < -9.0e15) return std::nullopt;
  return static_cast<std::int64_t>(seconds);
}

}  // namespace quorvel::router::zte_fxxx
