#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::router::h188a {

// The page token that the router embeds in its pages and answers as
// `_sessionTmpToken = "…"`, where the quoted value is written with "\xHH" escapes. The first
// well-formed assignment wins; the escaped bytes are read as UTF-8 (bad sequences replaced).
// None when the text carries no such assignment.
std::optional<std::string> extract_tmp_token(std::string_view page);

}  // namespace quorvel::router::h188a
