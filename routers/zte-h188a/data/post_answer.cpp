/*
 * Classifies the router's XML answers to form posts and reads. judge_post_answer pulls out the
 * IF_ERRORID, IF_ERRORTYPE, IF_ERRORPARAM and IF_ERRORSTR elements and picks an outcome in a fixed
 * order of tests. judge_read_answer keeps only its refusals, is_cut_short spots a truncated root
 * element, and is_cipher_refusal spots a refusal that names the encode field. The describe
 * functions turn a verdict into message text.
 */
#include "routers/zte-h188a/data/post_answer.hpp"

#include <optional>

#include "host/core/ascii.hpp"
#include "host/core/utf8.hpp"
#include "routers/zte-h188a/data/numbers.hpp"

namespace quorvel::router::h188a {

namespace {

// Lowercases ASCII only, without regard to locale.
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A plain scan from each position; a start past the end simply finds nothing.
std::size_t find_ignoring_case(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.size() > text.size()) return std::string_view::npos;
  for (std::size_t at = from; at + needle.size() <= text.size(); ++at) {
    bool equal = true;
    for (std::size_t i = 0; i < needle.size() && equal; ++i) {
      equal = lower(text[at + i]) == lower(needle[i]);
    }
    if (equal) return at;
  }
  return std::string_view::npos;
}

// The trimmed content of the first <name>…</name> element, names compared ignoring case; an
// empty content counts as absent.
std::optional<std::string> element_text(std::string_view body, std::string_view name) {
  // Only a bare tag matches, so "<IF_ERRORID attr>" is not found.
  const std::string open = "<" + std::string(name) + ">";
  const std::string close = "</" + std::string(name) + ">";
  const std::size_t start = find_ignoring_case(body, open, 0);
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t contentStart = start + open.size();
  // The close is searched from after the open, so a nested element of the same name would end at
  // the first close.
  const std::size_t end = find_ignoring_case(body, close, contentStart);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view content = trim(body.substr(contentStart, end - contentStart));
  // Whitespace-only content counts as absent, so "<IF_ERRORSTR> </IF_ERRORSTR>" gives none.
  if (content.empty()) return std::nullopt;
  return std::string(content);
}

// "<OBJ_" followed by capitals and underscores that end in "_ID", as the object classes are named.
bool has_object_element(std::string_view body) {
  constexpr std::string_view kOpen = "<OBJ_";
  for (std::size_t at = body.find(kOpen); at != std::string_view::npos;
       at = body.find(kOpen, at + 1)) {
    std::size_t end = at + kOpen.size();
    while (end < body.size() && ((body[end] >= 'A' && body[end] <= 'Z') || body[end] == '_')) {
      ++end;
    }
    const std::string_view run = body.substr(at + kOpen.size(), end - at - kOpen.size());
    // The run must contain "_ID" past its first character, so "<OBJ_WLAN_ID" matches while
    // "<OBJ__ID" does not.
    const std::size_t suffix = run.find("_ID", 1);
    if (suffix != std::string_view::npos) return true;
  }
  return false;
}

// Exact forms only; the caller trims the body first.
bool is_empty_root(std::string_view body) {
  return body.empty() || body == "<ajax_response_xml_root></ajax_response_xml_root>" ||
         body == "<ajax_response_xml_root/>";
}

}  // namespace

PostVerdict judge_post_answer(std::string_view body) {
  const auto idText = element_text(body, "IF_ERRORID");
  std::optional<std::int64_t> errorId;
  if (idText) errorId = parse_integer(*idText);
  const auto type = element_text(body, "IF_ERRORTYPE");
  const auto param = element_text(body, "IF_ERRORPARAM");
  const auto str = element_text(body, "IF_ERRORSTR");

  PostVerdict verdict;
  verdict.errorType = type.value_or("");
  verdict.errorParam = param.value_or("");
  // An optional compared with a string literal is false when absent, so SUCC in any one of the
  // three elements accepts.
  const bool succ = type == "SUCC" || param == "SUCC" || str == "SUCC";
  const bool idZero = errorId.has_value() && *errorId == 0;
  // Success is tested first, so an answer holding both <IF_ERRORID>0</IF_ERRORID> and an error
  // text is accepted; with no error id, an empty body or empty root is accepted too.
  if (idZero || succ || (!errorId.has_value() && is_empty_root(trim(body)))) {
    verdict.outcome = PostVerdict::Outcome::Accepted;
  } else if (errorId.has_value()) {
    verdict.outcome = PostVerdict::Outcome::RejectedId;
    verdict.errorId = *errorId;
  } else if (str || type || param) {
    verdict.outcome = PostVerdict::Outcome::RouterError;
    // The detail prefers the error string, then the type, then the param.
    verdict.detail = str ? *str : type ? *type : *param;
  } else if (body.find("<ajax_response_xml_root") != std::string_view::npos &&
             (body.find("<Instance") != std::string_view::npos || has_object_element(body))) {
    verdict.outcome = PostVerdict::Outcome::Accepted;
  } else {
    verdict.outcome = PostVerdict::Outcome::Unrecognised;
    // Keeps at most 200 of the body for the message, as measured by utf8_prefix.
    verdict.detail = quorvel::utf8_prefix(body, 200);
  }
  return verdict;
}

std::optional<PostVerdict> judge_read_answer(std::string_view body) {
  // For a read, accepted and unrecognised answers are treated alike as no refusal.
  const PostVerdict verdict = judge_post_answer(body);
  if (verdict.outcome == PostVerdict::Outcome::RejectedId ||
      verdict.outcome == PostVerdict::Outcome::RouterError) {
    return verdict;
  }
  return std::nullopt;
}

bool is_cut_short(std::string_view body) {
  constexpr std::string_view kRoot = "<ajax_response_xml_root";
  const std::size_t open = body.find(kRoot);
  if (open == std::string_view::npos) return false;
  // A closing tag anywhere after the open means the answer is whole.
  if (body.find("</ajax_response_xml_root>", open) != std::string_view::npos) return false;
  // A self-closed root is a whole (empty) answer.
  const std::size_t close = body.find('>', open);
  // close is the '>' of the opening tag, and a '/' just before it marks the self-closed form; an
  // opening tag with no '>' at all counts as cut short.
  return close == std::string_view::npos || body[close - 1] != '/';
}

bool is_cipher_refusal(const PostVerdict& verdict) {
  if (verdict.outcome != PostVerdict::Outcome::RejectedId &&
      verdict.outcome != PostVerdict::Outcome::RouterError) {
    return false;
  }
  std::string param;
  // Compared ignoring case, so "ENCODE" matches; an accepted verdict whose param says encode is
  // not a refusal.
  for (const char c : verdict.errorParam) param += lower(c);
  return param == "encode";
}

std::string describe_post_failure(std::string_view tag, const PostVerdict& verdict) {
  const std::string prefix = "applyPostRaw(" + std::string(tag) + "): ";
  switch (verdict.outcome) {
    case PostVerdict::Outcome::RejectedId:
      // For example, tag "wlan" with errorId 5 gives "applyPostRaw(wlan): rejected errId=5".
      return prefix + "rejected errId=" + std::to_string(verdict.errorId);
    case PostVerdict::Outcome::RouterError:
      return prefix + verdict.detail;
    case PostVerdict::Outcome::Unrecognised:
      return prefix + "unrecognised response (" + verdict.detail + ")";
    case PostVerdict::Outcome::Accepted:
      break;
  }
  return prefix + "accepted";
}

std::string describe_read_refusal(const PostVerdict& verdict) {
  // Outcomes other than RejectedId use detail, which is empty for an accepted verdict; a
  // RejectedId verdict gives text such as "refused errId=3 (ERROR)".
  if (verdict.outcome != PostVerdict::Outcome::RejectedId) return "refused: " + verdict.detail;
  std::string text = "refused errId=" + std::to_string(verdict.errorId);
  if (!verdict.errorType.empty()) text += " (" + verdict.errorType + ")";
  return text;
}

}  // namespace quorvel::router::h188a
