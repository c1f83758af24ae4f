#pragma once

#include "routers/family/family_adapter.hpp"
#include "routers/openwrt-luci/session/luci_session.hpp"
#include "routers/registry/adapter_descriptor.hpp"

namespace quorvel::router::openwrt {

// The registry identifier of routers running OpenWrt with LuCI.
inline constexpr const char* kAdapterId = "openwrt-luci";

// OpenWrt through LuCI's JSON-RPC module: sign-in, the board description, the ARP table and
// reboot. Every call carries the token, and LuCI answers calls side by side, so operations run
// as they come; an expired token is reported, not renewed.
struct OpenWrtFamily : FamilyDefaults {
  using Session = LuciSession;

  static const FamilyOperations<LuciSession>& operations();
};

using OpenWrtAdapter = FamilyAdapter<OpenWrtFamily>;

// The registry row: labels, landing-page fingerprint and factory.
AdapterDescriptor descriptor();

}  // namespace quorvel::router::openwrt
