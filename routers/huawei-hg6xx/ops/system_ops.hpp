#pragma once

#include "routers/huawei-hg6xx/session/hg6xx_session.hpp"

namespace quorvel::router::hg6xx::ops {

// Asks the router to restart. The adapter still counts itself signed in afterwards: the family
// has no expiry detection, and the user signs in again when the router is back.
void rebootRouter(Hg6xxSession& session);

}  // namespace quorvel::router::hg6xx::ops
