/*
 * Wraps PCRE2 for UTF-8 text. The constructor compiles a pattern once into a shared Compiled
 * block, holding the code and the pattern text for messages. Each find call runs one match with
 * its own match data, so one Regex can be matched from several threads. find_all repeats find from
 * the end of each match, and replace_all splices a literal replacement into the gaps between the
 * matches find_all returns.
 */
#include "routers/common/regex.hpp"

// This must be defined before pcre2.h is included so that the 8-bit library functions used here
// are selected.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <array>
#include <stdexcept>

namespace quorvel::router {
namespace {

struct MatchDataFree {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

std::string pcre2_message(int code) {
  std::array<PCRE2_UCHAR, 256> text{};
  const int length = pcre2_get_error_message(code, text.data(), text.size());
  // A negative length means there is no message for the code or the buffer was too small, so only
  // the number is reported.
  if (length < 0) return "error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(text.data()), static_cast<std::size_t>(length));
}

}  // namespace

struct Regex::Compiled {
  struct CodeFree {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
  };
  std::unique_ptr<pcre2_code, CodeFree> code;
  std::string pattern;
};

Regex::Regex(std::string_view pattern, std::uint32_t flags) {
  // PCRE2_MATCH_INVALID_UTF lets subjects holding invalid UTF-8 be matched instead of rejected.
  std::uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
  if (flags & kCaseless) options |= PCRE2_CASELESS;
  if (flags & kDotAll) options |= PCRE2_DOTALL;
  if (flags & kMultiline) options |= PCRE2_MULTILINE;
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   options, &error, &offset, nullptr);
  if (code == nullptr) {
    throw std::invalid_argument("regex /" + std::string(pattern) + "/ at offset " +
                                std::to_string(offset) + ": " + pcre2_message(error));
  }
  // JIT is an optimisation only: without it the interpreter gives the same matches.
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  auto compiled = std::make_shared<Compiled>();
  compiled->code.reset(code);
  compiled->pattern = std::string(pattern);
  compiled_ = std::move(compiled);
}

std::optional<RegexMatch> Regex::find(std::string_view subject, std::size_t start) const {
  // A start equal to the size is allowed, so an empty match at the very end can still be found.
  if (start > subject.size()) return std::nullopt;
  // Match data is created per call rather than stored, which keeps find const and leaves no shared
  // mutable state.
  std::unique_ptr<pcre2_match_data, MatchDataFree> data(
      pcre2_match_data_create_from_pattern(compiled_->code.get(), nullptr));
  if (!data) throw std::runtime_error("regex: out of memory for match data");
  const int rc = pcre2_match(compiled_->code.get(), reinterpret_cast<PCRE2_SPTR>(subject.data()),
                             subject.size(), start, 0, data.get(), nullptr);
  if (rc == PCRE2_ERROR_NOMATCH) return std::nullopt;
  if (rc < 0) {
    throw std::runtime_error("regex /" + compiled_->pattern + "/: " + pcre2_message(rc));
  }
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
  const std::uint32_t pairs = pcre2_get_ovector_count(data.get());
  RegexMatch match;
  match.begin = ovector[0];
  match.end = ovector[1];
  match.groups.reserve(pairs);
  for (std::uint32_t i = 0; i < pairs; ++i) {
    // A group that did not take part has both offsets set to PCRE2_UNSET and is recorded as
    // nullopt.
    if (ovector[2 * i] == PCRE2_UNSET) {
      match.groups.emplace_back(std::nullopt);
    } else {
      match.groups.emplace_back(
          std::string(subject.substr(ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i])));
    }
  }
  return match;
}

std::vector<RegexMatch> Regex::find_all(std::string_view subject) const {
  std::vector<RegexMatch> matches;
  std::size_t position = 0;
  while (auto match = find(subject, position)) {
    // An empty match moves on by one byte so the scan always ends.
    position = match->end > match->begin ? match->end : match->end + 1;
    matches.push_back(*std::move(match));
    if (position > subject.size()) break;
  }
  return matches;
}

std::string Regex::replace_all(std::string_view subject, std::string_view replacement) const {
  std::string out;
  std::size_t copied = 0;
  for (const auto& match : find_all(subject)) {
    // Matches arrive in order and never overlap, so begin is never below copied.
    out.append(subject.substr(copied, match.begin - copied));
    out.append(replacement);
    copied = match.end;
  }
  // Copies the tail after the last match, or the whole subject when nothing matched.
  out.append(subject.substr(copied));
  return out;
}

}  // namespace quorvel::router
