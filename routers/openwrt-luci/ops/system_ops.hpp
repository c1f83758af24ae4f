#pragma once

#include "routers/contract/records.hpp"
#include "routers/openwrt-luci/session/luci_session.hpp"

namespace quorvel::router::openwrt::ops {

// From the board description read at sign-in, read again when that one failed.
FirmwareInfo getFirmwareInfo(LuciSession& session);
// Asks the router to restart; the token stays. A call cut short because the router is already
// going down counts as done.
void rebootRouter(LuciSession& session);

// The firmware record of a board description.
[[nodiscard]] FirmwareInfo firmware_of(const BoardInfo& board);

}  // namespace quorvel::router::openwrt::ops
