#pragma once

#include "routers/contract/records.hpp"
#include "routers/openwrt-luci/session/luci_session.hpp"

namespace quorvel::router::openwrt {

// Proves that the router answers at all (its landing page), then describes it from the board
// read at sign-in; without one (signed out, or no ubus) the generic names stand.
// RouterUnreachableException when nothing answers.
[[nodiscard]] RouterInfo identify_router(LuciSession& session);

// The identity, capabilities and sections for a board description (none: the generic names).
[[nodiscard]] RouterInfo router_info(const std::string& gateway,
                                     const std::optional<BoardInfo>& board);

}  // namespace quorvel::router::openwrt
