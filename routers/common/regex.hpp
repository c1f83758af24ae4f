#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::router {

// One match: the whole match and every capture group (none for a group that did not take part).
struct RegexMatch {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::vector<std::optional<std::string>> groups;  // groups[0] is the whole match

  // The text of group `index`, empty when it did not take part.
  [[nodiscard]] std::string group(std::size_t index) const {
    return index < groups.size() && groups[index] ? *groups[index] : std::string();
  }
};

// A compiled PCRE2 pattern over UTF-8 page text (invalid sequences in a subject are tolerated).
// Compiled once, matched from any thread.
class Regex {
 public:
  enum Flags : std::uint32_t {
    kNone = 0,
    kCaseless = 1U << 0,
    kDotAll = 1U << 1,
    kMultiline = 1U << 2,
  };

  // Throws std::invalid_argument naming the pattern, the offset and PCRE2's reason.
  explicit Regex(std::string_view pattern, std::uint32_t flags = kNone);

  [[nodiscard]] std::optional<RegexMatch> find(std::string_view subject,
                                               std::size_t start = 0) const;
  [[nodiscard]] std::vector<RegexMatch> find_all(std::string_view subject) const;
  [[nodiscard]] bool contains(std::string_view subject) const { return find(subject).has_value(); }
  // Every match replaced by `replacement` taken literally.
  [[nodiscard]] std::string replace_all(std::string_view subject,
                                        std::string_view replacement) const;

 private:
  struct Compiled;
  std::shared_ptr<const Compiled> compiled_;
};

}  // namespace quorvel::router
