#pragma once

#include <exception>
#include <string>

namespace quorvel::router::h188a {

// The text of a failure inside the sign-in chain: "Kind: message" for a bridge failure, otherwise
// the error's name, ": " and its message.
[[nodiscard]] std::string describe_error(const std::exception& error);

// The text of a failure everywhere else: "Kind: message" for a bridge failure, otherwise the
// error's message alone.
[[nodiscard]] std::string bridge_msg(const std::exception& error);

}  // namespace quorvel::router::h188a
