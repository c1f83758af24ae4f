// Feeds arbitrary bytes to the HG6xx family's readers of device identity: the device-information
// JSON (under every status the router might give it) and the OptiXstar's device page. They must
// answer a value or none, never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "routers/huawei-hg6xx/data/device_info.hpp"
#include "routers/huawei-hg6xx/data/member.hpp"
#include "routers/huawei-hg6xx/data/optixstar_pages.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel::router::hg6xx;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto info = read_device_info(200, text)) {
    // Whatever name the router gives flows into every member's label rules.
    for (const Member member :
         {Member::hg6xx, Member::dg8045, Member::echolife, Member::dn8245v, Member::optixstar}) {
      (void)pick_model_label(member, info->deviceName.value_or(""));
    }
  }
  (void)read_device_info(404, text);
  (void)read_optixstar_identity(text);
  return 0;
}
