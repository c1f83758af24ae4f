#pragma once

#include "routers/contract/records.hpp"
#include "routers/huawei-hg6xx/session/hg6xx_session.hpp"

namespace quorvel::router::hg6xx::ops {

// The router's identity from its device information; needs no session. Without the information
// the texts fall back ("unknown" firmware, the member's default label).
RouterInfo detectRouter(Hg6xxSession& session);

// The device information as firmware identity. CapabilityNotSupportedException when the router
// does not serve it. The OptiXstar reads its own device page instead and never fails.
FirmwareInfo getFirmwareInfo(Hg6xxSession& session);

}  // namespace quorvel::router::hg6xx::ops
