/*
 * Turns the device name a router reports into the model label the console shows, and gives each
 * family member its registry identifier and fallback label. pick_model_label upper-cases the name
 * once, then scans the member's own rule list and then the shared HG6xx list, so a member's labels
 * win over the base ones. The first needle found anywhere in the name decides. Within a list,
 * longer names come before their prefixes, because "HG8245" is also a substring of "HG8245H".
 */
#include "routers/huawei-hg6xx/data/member.hpp"

#include <span>
#include <vector>

namespace quorvel::router::hg6xx {
namespace {

// A text the upper-cased device name contains, and the label it gives. A label of `nullptr`
// stands for "Huawei OptiXstar ({device name})", the one label that repeats the name.
struct LabelRule {
  std::string_view needle;
  const char* label;
};

// More specific names come first: HG8245H before HG8245, V166A-20 before V166A before V166.
const std::vector<LabelRule> kBaseRules{
    {"HG630", "Huawei HG630"}, {"HG633", "Huawei HG633"}, {"HG658", "Huawei HG658"}};
const std::vector<LabelRule> kDg8045Rules{{"DG8045", "Huawei DG8045"}};
const std::vector<LabelRule> kEcholifeRules{
    {"HG8245H", "Huawei EchoLife HG8245H"}, {"HG8245Q", "Huawei EchoLife HG8245Q"},
    {"HG8245", "Huawei EchoLife HG8245"},   {"HG8546M", "Huawei EchoLife HG8546M"},
    {"HG8546", "Huawei EchoLife HG8546"},   {"HG8012", "Huawei EchoLife HG8012"},
    {"ECHOLIFE", "Huawei EchoLife"}};
const std::vector<LabelRule> kDn8245vRules{{"DN8245V", "Huawei DN8245V"},
                                           {"DN8245", "Huawei DN8245"}};
const std::vector<LabelRule> kOptixstarRules{
    {"V166A-20", "Huawei OptiXstar V166a-20"}, {"V166A", "Huawei OptiXstar V166a"},
    {"V166", "Huawei OptiXstar V166"},         {"K662", "Huawei OptiXstar K662"},
    {"F50", "Huawei OptiXstar F50"},           {"OPTIXSTAR", nullptr}};

// HG6xx gets an empty span because its rules are kBaseRules, which pick_model_label scans second
// for every member anyway. The return after the switch covers a value outside the enumerators.
std::span<const LabelRule> own_rules(Member member) {
  switch (member) {
    case Member::hg6xx:
      return {};
    case Member::dg8045:
      return kDg8045Rules;
    case Member::echolife:
      return kEcholifeRules;
    case Member::dn8245v:
      return kDn8245vRules;
    case Member::optixstar:
      return kOptixstarRules;
  }
  return {};
}

// Only ASCII a to z change; every other byte, including UTF-8, is copied as is, so needles must be
// upper-case ASCII to match.
std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

std::string_view member_id(Member member) {
  switch (member) {
    case Member::hg6xx:
      return "huawei-hg6xx";
    case Member::dg8045:
      return "huawei-dg8045";
    case Member::echolife:
      return "huawei-echolife";
    case Member::dn8245v:
      return "huawei-dn8245v";
    case Member::optixstar:
      return "huawei-optixstar";
  }
  return "huawei-hg6xx";
}

std::string_view default_model_label(Member member) {
  switch (member) {
    case Member::hg6xx:
      return "Huawei HG6xx";
    case Member::dg8045:
      return "Huawei DG8045 (Orange Egypt)";
    case Member::echolife:
      return "Huawei EchoLife (HG8245 / HG8546)";
    case Member::dn8245v:
      return "Huawei DN8245V";
    case Member::optixstar:
      return "Huawei OptiXstar V166a-20";
  }
  return "Huawei HG6xx";
}

std::string pick_model_label(Member member, std::string_view deviceName) {
  const std::string upper = upper_ascii(deviceName);
  // Example: optixstar with "v166a-20 fttr" becomes "V166A-20 FTTR", which matches "V166A-20"
  // first and gives "Huawei OptiXstar V166a-20". With "OptiXstar X1" only the OPTIXSTAR rule
  // matches, giving "Huawei OptiXstar (OptiXstar X1)" in the original case.
  for (const auto rules : {own_rules(member), std::span<const LabelRule>(kBaseRules)}) {
    for (const LabelRule& rule : rules) {
      if (upper.find(rule.needle) == std::string::npos) continue;
      if (rule.label == nullptr) return "Huawei OptiXstar (" + std::string(deviceName) + ")";
      return rule.label;
    }
  }
  // With no match the name is shown unchanged; only an empty name falls back. Example: echolife
  // with "ZXHN" gives "ZXHN", and with "" gives "Huawei EchoLife (HG8245 / HG8546)".
  if (deviceName.empty()) return std::string(default_model_label(member));
  return std::string(deviceName);
}

}  // namespace quorvel::router::hg6xx
