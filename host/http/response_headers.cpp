/*
 * Builds the field list of one response from single header lines. A status line empties the list
 * and records its status code. A field line is trimmed, its name lower-cased, and appended in
 * order; a line starting with a blank extends the previous field. A blank line marks the head
 * complete. folded and values read that list, so they see only the head begun by the latest status
 * line.
 */
#include "host/http/response_headers.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace quorvel::http {
namespace {

std::string_view trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool printable_text(std::string_view value) {
  return std::all_of(value.begin(), value.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // A byte of 127 or above fails this test, including every byte of a multi-byte UTF-8
    // character.
    return byte == '\t' || (byte >= 32 && byte <= 126);
  });
}

// "HTTP/1.1 200 OK" or "HTTP/2 200": the number after the first space.
int status_of(std::string_view status_line) {
  const auto space = status_line.find(' ');
  if (space == std::string_view::npos) return 0;
  const std::string_view rest = status_line.substr(space + 1);
  int status = 0;
  // from_chars stops at the first non-digit, so "200 OK" gives 200; text with no leading digit
  // leaves 0.
  std::from_chars(rest.data(), rest.data() + rest.size(), status);
  return status;
}

}  // namespace

void ResponseHeaders::add_line(std::string_view raw) {
  // The raw line is tested, since a status line starts at its first byte.
  if (raw.starts_with("HTTP/")) {
    fields_.clear();
    head_complete_ = false;
    status_ = status_of(trim(raw));
    return;
  }
  const std::string_view line = trim(raw);
  if (line.empty()) {
    // A status below 200 leaves the head open. This covers the blank line after an interim head,
    // and also a blank line with no status line before it.
    if (status_ >= 200) head_complete_ = true;
    return;
  }
  // A folded continuation line belongs to the field before it.
  if ((raw.front() == ' ' || raw.front() == '\t') && !fields_.empty()) {
    fields_.back().value += ' ';
    fields_.back().value += line;
    return;
  }
  const auto colon = line.find(':');
  // A line without a colon is dropped.
  if (colon == std::string_view::npos) return;
  std::string name(trim(line.substr(0, colon)));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  fields_.push_back({std::move(name), std::string(trim(line.substr(colon + 1)))});
}

std::map<std::string, std::string> ResponseHeaders::folded() const {
  std::map<std::string, std::string> out;
  for (const auto& field : fields_) {
    // A rejected value still takes its place in the join, so "a", a rejected value, then "b" give
    // "a\n\nb".
    const std::string value = printable_text(field.value) ? field.value : std::string();
    auto [it, inserted] = out.try_emplace(field.name, value);
    if (!inserted) {
      it->second += '\n';
      it->second += value;
    }
  }
  return out;
}

std::vector<std::string> ResponseHeaders::values(std::string_view name) const {
  std::vector<std::string> out;
  for (const auto& field : fields_) {
    // Names are compared exactly against the stored lower-case names.
    if (field.name == name) out.push_back(field.value);
  }
  return out;
}

}  // namespace quorvel::http
