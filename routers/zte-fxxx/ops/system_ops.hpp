#pragma once

#include "routers/contract/records.hpp"
#include "routers/zte-fxxx/session/fseries_session.hpp"

namespace quorvel::router::zte_fxxx::ops {

// The device-information page's label and value table. CapabilityNotSupportedException when
// the page is not served or shows none of the fields the console knows.
FirmwareInfo getFirmwareInfo(FSeriesSession& session);
// Posts the restart form; the adapter stays signed in. A post cut short because the router is
// already going down counts as done.
void rebootRouter(FSeriesSession& session);

}  // namespace quorvel::router::zte_fxxx::ops
