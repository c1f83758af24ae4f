/*
 * Serves firmware details and reboot over a LuciSession. getFirmwareInfo prefers the board cached
 * at sign-in; otherwise it reads the board once, caches it and maps it through firmware_of.
 * rebootRouter sends sys.reboot.
 */
#include "routers/openwrt-luci/ops/system_ops.hpp"

#include "host/core/ascii.hpp"
#include "routers/contract/adapter_errors.hpp"

namespace quorvel::router::openwrt::ops {

FirmwareInfo firmware_of(const BoardInfo& board) {
  FirmwareInfo info;
  // Absent members fall back: no model gives "Generic OpenWrt", the others give "", and the serial
  // is always empty.
  info.deviceType = board.model.value_or("Generic OpenWrt");
  info.serialNumber = "";
  info.hardwareVersion = board.system.value_or("");
  info.softwareVersion = board.description.value_or("");
  info.bootVersion = board.kernel.value_or("");
  return info;
}

FirmwareInfo getFirmwareInfo(LuciSession& session) {
  if (const auto board = session.cached_board()) return firmware_of(*board);
  const std::string token = session.require_token();
  try {
    const BoardInfo board = session.read_board(token);
    session.keep_board(board);
    return firmware_of(board);
  } catch (const std::exception& error) {
    throw AuthenticationFailedException(std::string("Failed to read system board info: ") +
                                        error.what());
  }
}

void rebootRouter(LuciSession& session) {
  const std::string token = session.require_token();
  try {
    (void)session.call(token, "sys", "reboot", Json::array());
  } catch (const std::exception& error) {
    // Lowercased so that "Timeout" and "timeout" both match.
    const std::string message = lower_ascii(error.what());
    // The router drops the connection or stops answering as it goes down.
    if (message.find("timeout") != std::string::npos ||
        message.find("connection") != std::string::npos) {
      return;
    }
    // Any other failure, including an error reply from the router, is rethrown unchanged.
    throw;
  }
}

}  // namespace quorvel::router::openwrt::ops
