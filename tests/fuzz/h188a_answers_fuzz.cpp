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

void readXml(std::string_view text) {
  const h188a::XmlAnswer answer(text);
  (void)answer.params();
  for (const auto& instance : answer.instances()) {
    const auto stripped = h188a::stripPrefix(instance.params, "OBJ_FWPM_ID.");
    (void)h188a::firstNonEmpty(stripped, {"Alias", "Name"});
    (void)h188a::isOne(instance.params, "Enable");
  }
  (void)answer.firstInstance();
  (void)answer.instancesOf("OBJ_WLANAP_ID");
  (void)answer.firstInstanceAfter("OBJ_DSLINTERFACE_ID");
}

void readAsOperations(std::string_view text) {
  (void)ops::parseSsidConfig(text);
  (void)ops::readWlanAdvanced(text, text);
  if (auto first = h188a::firstInstance(text)) {
    (void)ops::readWpsConfig(*first);
    (void)ops::readFirmwareInfo(*first);
  }
  (void)ops::readConnectedDevices(text);
  (void)ops::readDhcpLeases(text);
  (void)ops::readDhcpBindings(text);
  (void)ops::findBindingInstance(text, "AA:BB:CC:DD:EE:FF");
  (void)ops::readDnsHostMappings(text);
  (void)ops::readDslInfo(text);
  (void)ops::readIdleTimeout(text);
  (void)ops::readSntpConfig(text);
  (void)ops::readMacFilter(text, text);
  (void)ops::findMacFilterRules(text, "aa:bb:cc:dd:ee:ff");
  (void)ops::macFilterPolicyForm(text, Band::ghz5, MacFilterPolicy::deny);
  (void)ops::readParentalControls(text);
  (void)ops::readPortForwardRules(text);
  (void)ops::readDmzConfig(text);
  (void)ops::daysFromRouter(text);
  (void)ops::splitClock(text, "23:59");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  readXml(text);
  readAsOperations(text);
  (void)h188a::extractTmpToken(text);
  (void)decode_entities(text);
  (void)h188a::parseInteger(text);
  const auto verdict = h188a::judgePostAnswer(text);
  (void)h188a::describePostFailure("fuzz.lua", verdict);
  // A passphrase answer: ciphertext and token as the router might pair them.
  const std::size_t half = size / 2;
  (void)h188a::wlanDecipher(text.substr(0, half), text.substr(half));
  (void)h188a::wlanDecipher(text, "token");
  return 0;
}
