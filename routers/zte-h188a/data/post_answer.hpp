#pragma once

#include <cstdint>
#include <optional>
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
  std::string errorType;     // IF_ERRORTYPE of a refusal, empty when absent
  std::string errorParam;    // IF_ERRORPARAM of a refusal: the form field the router blames
};

// Reads IF_ERRORID, IF_ERRORTYPE, IF_ERRORPARAM and IF_ERRORSTR (any letter case) and judges the
// answer: error id 0 or any text "SUCC" accepts; a bare empty root (or an empty body) accepts; a
// non-zero id or an error text refuses; an answer echoing object instances accepts.
PostVerdict judge_post_answer(std::string_view body);

// A data answer the router sent instead of data: a non-zero IF_ERRORID (a stale page token, say),
// or error texts none of which is "SUCC". None for an answer that carries data or no verdict at
// all (some hidden reads have no error block).
std::optional<PostVerdict> judge_read_answer(std::string_view body);

// Whether an answer opened its ajax_response_xml_root but never closed it: the connection ended
// mid-answer, so what arrived is a part that must not be read as the whole.
bool is_cut_short(std::string_view body);

// Whether a refusal blames the `encode` field, the random cipher key sealed to the firmware's RSA
// key: the router could not open it, so every encrypted field of the form was unreadable to it.
bool is_cipher_refusal(const PostVerdict& verdict);

// The failure message of a refused or unrecognised answer to a post of tag, e.g.
// "applyPostRaw(tag): rejected errId=-1".
std::string describe_post_failure(std::string_view tag, const PostVerdict& verdict);

// What a refused read says: "refused errId=-2 (SessionTokenErr)" or the router's text.
std::string describe_read_refusal(const PostVerdict& verdict);

}  // namespace quorvel::router::h188a
