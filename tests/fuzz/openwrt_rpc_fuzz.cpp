// Feeds arbitrary bytes to the readers of LuCI's JSON-RPC answers: the reply frame, its error
// member, the board description and the ARP table. Whatever answers at the router's address,
// they must answer or refuse cleanly, never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "routers/openwrt-luci/data/arp_table.hpp"
#include "routers/openwrt-luci/data/board_info.hpp"
#include "routers/openwrt-luci/data/rpc_reply.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel::router::openwrt;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto reply = read_rpc_reply(text)) {
    for (const auto& device : read_arp_table(reply->result)) {
      // Every device the reader keeps has both addresses.
      if (device.mac.empty() || device.ip.empty()) __builtin_trap();
    }
    if (reply->result.is_string()) (void)read_board_info(reply->result.get<std::string>());
  }
  (void)read_board_info(text);
  return 0;
}
