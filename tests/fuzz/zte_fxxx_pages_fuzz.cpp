// Feeds arbitrary bytes to the readers of the F-series' answers: loginData fields in their JSON,
// XML and query-string forms, the salt, the locking time, the landing page's model and the
// device-information page. Whatever sits at the gateway's address, they must answer or refuse
// cleanly, never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "routers/zte-fxxx/data/device_info.hpp"
#include "routers/zte-fxxx/data/landing_page.hpp"
#include "routers/zte-fxxx/data/login_fields.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel::router::zte_fxxx;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const char* name : {"sess_token", "loginErrMsg", "lockingTime"}) {
    (void)read_seconds(extract_login_field(text, name));
  }
  (void)read_salt(text);
  if (percent_decode(text).size() > text.size()) __builtin_trap();
  (void)model_from_landing_page(text);
  (void)firmware_from_device_info(read_device_info(text));
  return 0;
}
