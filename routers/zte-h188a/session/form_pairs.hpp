#pragma once

#include <string>

#include "routers/common/form_encoding.hpp"

namespace quorvel::router::h188a {

// The admin pages' own form encoding: each name and value component-encoded, then every "%20"
// turned into "+", pairs joined by "&" in the order given. The `Check` header signs exactly this.
[[nodiscard]] std::string encode_form_pairs(const FormPairs& pairs);
[[nodiscard]] std::string encode_form_value(std::string_view value);

}  // namespace quorvel::router::h188a
