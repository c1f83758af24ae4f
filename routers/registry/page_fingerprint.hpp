#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::router {

// Texts of which any one may occur: "login.css" / "frame.css".
class TextChoice {
 public:
  TextChoice(const char* text) : texts_{text} {}  // NOLINT: a lone text is a choice of one
  TextChoice(std::initializer_list<const char*> texts) : texts_(texts.begin(), texts.end()) {}

  [[nodiscard]] bool occurs_in(std::string_view page) const;

 private:
  std::vector<std::string> texts_;
};

// Choices that must all hold at once: "/cuscss/" + ("login.css" / "frame.css").
class PagePattern {
 public:
  PagePattern(const char* text) : choices_{TextChoice(text)} {}  // NOLINT: the common case

  [[nodiscard]] static PagePattern all(std::initializer_list<TextChoice> choices) {
    return PagePattern(std::vector<TextChoice>(choices));
  }

  [[nodiscard]] bool holds_for(std::string_view page) const;

 private:
  explicit PagePattern(std::vector<TextChoice> choices) : choices_(std::move(choices)) {}
  std::vector<TextChoice> choices_;
};

// A model's page fingerprint: it holds when any of its patterns does. Texts are written in lower
// case and tested on page text that the caller has already lower-cased.
class PageFingerprint {
 public:
  PageFingerprint(std::initializer_list<PagePattern> patterns) : patterns_(patterns) {}

  [[nodiscard]] bool matches(std::string_view lowered_page) const;

 private:
  std::vector<PagePattern> patterns_;
};

}  // namespace quorvel::router
