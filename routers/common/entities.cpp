#include "routers/common/entities.hpp"

#include <array>
#include <cctype>
#include <optional>
#include <utility>

namespace quorvel::router {
namespace {

// Length of a numeric reference starting at `at` ("&#" already checked) and its value, or none
// when the text there is not one.
std::optional<std::pair<std::size_t, char32_t>> numeric_reference(std::string_view text,
                                                                  std::size_t at) {
  std::size_t i = at + 2;
  const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
  if (hex) ++i;
  const std::size_t digits_start = i;
  std::uint64_t value = 0;
  while (i < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[i]))
                                 : std::isdigit(static_cast<unsigned char>(text[i])))) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    const unsigned digit =
        c <= '9' ? static_cast<unsigned>(c - '0') : static_cast<unsigned>(c - 'a' + 10);
    // Saturate: anything this large is no code point anyway.
    value = value > 0x10FFFF ? value : value * (hex ? 16 : 10) + digit;
    ++i;
  }
  if (i == digits_start || i >= text.size() || text[i] != ';') return std::nullopt;
  const char32_t code = value > 0x10FFFF ? 0xFFFD : static_cast<char32_t>(value);
  return std::pair{i + 1 - at, code};
}

}  // namespace

void append_utf8(std::string& out, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string decode_entities(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, char>, 5> named{
      {{"&quot;", '"'}, {"&apos;", '\''}, {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}}};

  // A single left-to-right pass: what one reference produces is never read again as part of
  // another, so "&amp;lt;" and "&#38;lt;" both stay the text "&lt;".
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '#') {
        if (auto reference = numeric_reference(text, i)) {
          append_utf8(out, reference->second);
          i += reference->first;
          continue;
        }
      }
      bool replaced = false;
      for (const auto& [name, character] : named) {
        if (text.substr(i, name.size()) == name) {
          out.push_back(character);
          i += name.size();
          replaced = true;
          break;
        }
      }
      if (replaced) continue;
    }
    out.push_back(text[i++]);
  }
  return out;
}

}  // namespace quorvel::router
