#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel::router::h188a {

// What the router's answer to an admin form post says about the change.
struct PostVerdict {
  enum class Outcome {
    Accepted,      // the change was taken
    RejectedId,    // the router refused it with a non-zero IF_ERRORID
    RouterError,   // the router refused it with an error text
    Unrecognised,  // an answer that is neither an acceptance nor a refusal
  };
  Outcome outcome = Outcome::Unrecognised;
  std::int64_t errorId = 0;  // RejectedId: the router's error id
  std::string detail;        // RouterError: the router's text; Unrecognised: the answer's start
};

// Reads IF_ERRORID, IF_ERRORTYPE, IF_ERRORPARAM and IF_ERRORSTR (any letter case) and judges the
// answer: error id 0 or any text "SUCC" accepts; a bare empty root (or an empty body) accepts; a
// non-zero id or an error text refuses; an answer echoing object instances accepts.
PostVerdict judge_post_answer(std::string_view body);

// The failure message of a refused or unrecognised answer to a post of tag, e.g.
// "applyPostRaw(tag): rejected errId=-1".
std::string describe_post_failure(std::string_view tag, const PostVerdict& verdict);

}  // namespace quorvel::router::h188a
