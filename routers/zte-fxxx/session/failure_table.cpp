#include "routers/zte-fxxx/session/failure_table.hpp"

#include <array>
#include <utility>

namespace quorvel::router::zte_fxxx {

OperationFailedException status_failure(int status, const std::string& message) {
  // The web server answers a page it does not serve with 404 and a request outside a session
  // (or with a stale _sessionTOKEN) with 401 or 403; everything else is its own fault.
  static constexpr std::array<std::pair<int, FailureKind>, 3> kTable{{
      {401, FailureKind::refused},
      {403, FailureKind::refused},
      {404, FailureKind::notFound},
  }};
  FailureKind kind = FailureKind::failed;
  for (const auto& [code, mapped] : kTable) {
    if (code == status) kind = mapped;
  }
  return OperationFailedException(kind, message, {std::nullopt, std::to_string(status)});
}

}  // namespace quorvel::router::zte_fxxx
