#pragma once

#include <vector>

#include "routers/contract/records.hpp"
#include "routers/huawei-hg8145/session/hg8145_session.hpp"

// The HG8145's identity, firmware, reboot, idle logout and line status.
namespace quorvel::router::hg8145::ops {

// The sections the HG8145 is meant to offer, in its own order; the family offers those of them
// whose operations it has.
const std::vector<Section>& hg8145_sections();

RouterInfo detectRouter(Hg8145Session& session, const std::vector<Section>& offered);
FirmwareInfo getFirmwareInfo(Hg8145Session& session);
void rebootRouter(Hg8145Session& session);
// The router logs an idle admin out after about ten minutes and offers no setting for it.
int getIdleTimeout(Hg8145Session& session);
// The text of the refusal of setIdleTimeout.
inline constexpr const char* kIdleTimeoutNotSettable =
    "HG8145 setIdleTimeout: TEDATA2 firmware does not expose a configurable web-UI idle timeout "
    "(hardcoded ~10 min). The app compensates via keepalive + auto-recovery \u2014 no "
    "user-visible expiry.";

// A fibre line has no DSL figures: the line status is whether this computer reaches the
// internet, asked of the trace service.
DslInfo getDslInfo(Hg8145Session& session);

}  // namespace quorvel::router::hg8145::ops
