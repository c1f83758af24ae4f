// Feeds arbitrary bytes to every reader of the ZTE H188A's answers: the XML data format, the page
// token, character references, the form-post verdict, the field decipher and the operations'
// answer readers. Whatever the router (or something posing as it) sends, they must return a value
// or refuse cleanly, never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "routers/common/entities.hpp"
#include "routers/zte-h188a/crypto/field_cipher.hpp"
#include "routers/zte-h188a/data/numbers.hpp"
#include "routers/zte-h188a/data/page_token.hpp"
#include "routers/zte-h188a/data/post_answer.hpp"
#include "routers/zte-h188a/data/xml_answer.hpp"
#include "routers/zte-h188a/ops/binding_ops.hpp"
#include "routers/zte-h188a/ops/device_ops.hpp"
#include "routers/zte-h188a/ops/forwarding_ops.hpp"
#include "routers/zte-h188a/ops/mac_filter_ops.hpp"
#include "routers/zte-h188a/ops/parental_ops.hpp"
#include "routers/zte-h188a/ops/radio_ops.hpp"
#include "routers/zte-h188a/ops/ssid_config.hpp"
#include "routers/zte-h188a/ops/system_ops.hpp"

namespace {

using namespace quorvel::router;
namespace ops = quorvel::router::h188a::ops;

void read_xml(std::string_view text) {
  const h188a::XmlAnswer answer(text);
  (void)answer.params();
  for (const auto& instance : answer.instances()) {
    const auto stripped = h188a::strip_prefix(instance.params, "OBJ_FWPM_ID.");
    (void)h188a::first_non_empty(stripped, {"Alias", "Name"});
    (void)h188a::is_one(instance.params, "Enable");
  }
  (void)answer.first_instance();
  (void)answer.instances_of("OBJ_WLANAP_ID");
  (void)answer.first_instance_after("OBJ_DSLINTERFACE_ID");
}

void read_as_operations(std::string_view text) {
  (void)ops::parse_ssid_config(text);
  (void)ops::read_wlan_advanced(text, text);
  if (auto first = h188a::first_instance(text)) {
    (void)ops::read_wps_config(*first);
    (void)ops::read_firmware_info(*first);
  }
  (void)ops::read_connected_devices(text);
  (void)ops::read_dhcp_leases(text);
  (void)ops::read_dhcp_bindings(text);
  (void)ops::find_binding_instance(text, "AA:BB:CC:DD:EE:FF");
  (void)ops::read_dns_host_mappings(text);
  (void)ops::read_dsl_info(text);
  (void)ops::read_idle_timeout(text);
  (void)ops::read_sntp_config(text);
  (void)ops::read_mac_filter(text, text);
  (void)ops::find_mac_filter_rules(text, "aa:bb:cc:dd:ee:ff");
  (void)ops::mac_filter_policy_form(text, Band::ghz5, MacFilterPolicy::deny);
  (void)ops::read_parental_controls(text);
  (void)ops::read_port_forward_rules(text);
  (void)ops::read_dmz_config(text);
  (void)ops::days_from_router(text);
  (void)ops::split_clock(text, "23:59");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  read_xml(text);
  read_as_operations(text);
  (void)h188a::extract_tmp_token(text);
  (void)decode_entities(text);
  (void)h188a::parse_integer(text);
  const auto verdict = h188a::judge_post_answer(text);
  (void)h188a::describe_post_failure("fuzz.lua", verdict);
  (void)h188a::is_cipher_refusal(verdict);
  // The checks every read answer passes before it is parsed.
  (void)h188a::is_cut_short(text);
  if (const auto refusal = h188a::judge_read_answer(text)) {
    (void)h188a::describe_read_refusal(*refusal);
  }
  // A passphrase answer: ciphertext and token as the router might pair them.
  const std::size_t half = size / 2;
  (void)h188a::wlan_decipher(text.substr(0, half), text.substr(half));
  (void)h188a::wlan_decipher(text, "token");
  return 0;
}
