/*
 * Matches page text in three levels: a fingerprint holds when any pattern holds, a pattern when
 * all its choices occur, and a choice when any of its texts is a plain, case-sensitive substring.
 * A pattern with no choices holds for every page.
 */
#include "routers/registry/page_fingerprint.hpp"

#include <algorithm>

namespace quorvel::router {

bool TextChoice::occurs_in(std::string_view page) const {
  return std::any_of(texts_.begin(), texts_.end(),
                     [page](const std::string& text) { return page.find(text) != page.npos; });
}

bool PagePattern::holds_for(std::string_view page) const {
  return std::all_of(choices_.begin(), choices_.end(),
                     [page](const TextChoice& choice) { return choice.occurs_in(page); });
}

bool PageFingerprint::matches(std::string_view lowered_page) const {
  return std::any_of(
      patterns_.begin(), patterns_.end(),
      [lowered_page](const PagePattern& pattern) { return pattern.holds_for(lowered_page); });
}

}  // namespace quorvel::router
