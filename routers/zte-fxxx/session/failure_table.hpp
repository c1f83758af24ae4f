#pragma once

#include <string>

#include "routers/contract/adapter_errors.hpp"

namespace quorvel::router::zte_fxxx {

// The failure of a page read or form post the router answered with an HTTP error status: the
// kind the status stands for (the family's one table of them), the status as the router's code.
[[nodiscard]] OperationFailedException status_failure(int status, const std::string& message);

}  // namespace quorvel::router::zte_fxxx
