/*
 * Runs the family's firmware-info and reboot operations on a session, and each checks
 * authentication before touching the router.
 */
#include "routers/zte-fxxx/ops/system_ops.hpp"

#include "host/core/ascii.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/zte-fxxx/data/device_info.hpp"

namespace quorvel::router::zte_fxxx::ops {

FirmwareInfo getFirmwareInfo(FSeriesSession& session) {
  session.require_auth();
  std::string page;
  try {
    page = session.client()->getPage("/getpage.gch?pid=1002&nextpage=mgm_dev_info_t.gch");
  } catch (const std::exception&) {
    throw CapabilityNotSupportedException(
        "getFirmwareInfo (device-info page not served \u2014 needs WE FW capture)");
  }
  const auto info = firmware_from_device_info(read_device_info(page));
  if (!info) {
    throw CapabilityNotSupportedException(
        "getFirmwareInfo (parser missed all fields \u2014 share a capture)");
  }
  return *info;
}

void rebootRouter(FSeriesSession& session) {
  session.require_auth();
  try {
    (void)session.client()->postForm("/reboot.gch",
                                     {{"IF_ACTION", "Apply"}, {"Btn_restart", "Restart"}});
  } catch (const std::exception& error) {
    // The message is matched in lower case on "timeout" or "connection"; any other failure is
    // rethrown unchanged.
    const std::string message = lower_ascii(error.what());
    // The router drops the connection or stops answering as it goes down.
    if (message.find("timeout") != std::string::npos ||
        message.find("connection") != std::string::npos) {
      return;
    }
    throw;
  }
}

}  // namespace quorvel::router::zte_fxxx::ops
