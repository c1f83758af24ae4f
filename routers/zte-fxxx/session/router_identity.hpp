#pragma once

#include "routers/contract/records.hpp"
#include "routers/zte-fxxx/session/fseries_session.hpp"

namespace quorvel::router::zte_fxxx {

// The model from the landing page (kept from sign-in, else read now; a failed read is an empty
// page) and what the adapter offers on it. NotAuthenticatedException unless signed in.
[[nodiscard]] RouterInfo identify_router(FSeriesSession& session);

}  // namespace quorvel::router::zte_fxxx
