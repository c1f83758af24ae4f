/*
 * Wires the HG6xx family into the adapter framework. One operations table forwards the login calls
 * to Hg6xxSession and the identity and reboot calls to the ops functions. descriptor builds one
 * registry row per member. Each row's factory captures its Member, so every adapter made from it
 * hands that member to make_family_adapter.
 */
#include "routers/huawei-hg6xx/hg6xx_family.hpp"

#include "routers/huawei-hg6xx/ops/device_ops.hpp"
#include "routers/huawei-hg6xx/ops/system_ops.hpp"

namespace quorvel::router::hg6xx {
namespace {

using Pattern = PagePattern;

// The lambdas adapt the session's member functions to the table's slots; the ops functions already
// take the session and fit directly.
FamilyOperations<Hg6xxSession> build_operations() {
  FamilyOperations<Hg6xxSession> table;
  table.authenticate = [](Hg6xxSession& session, const std::string& username,
                          const std::string& password, const ProgressCallback& onProgress) {
    session.authenticate(username, password, onProgress);
  };
  table.isAuthenticated = [](Hg6xxSession& session) { return session.isAuthenticated(); };
  table.logout = [](Hg6xxSession& session) { session.logout(); };
  table.detectRouter = ops::detectRouter;
  table.getFirmwareInfo = ops::getFirmwareInfo;
  table.rebootRouter = ops::rebootRouter;
  return table;
}

// The member is captured by value, so each factory keeps its own after descriptor returns.
AdapterFactory factory_of(Member member) {
  return [member](const std::string& gatewayIp, const AdapterContext& context) {
    return make_family_adapter<Hg6xxFamily>(gatewayIp, context, member);
  };
}

}  // namespace

// A function-local static is built on the first call and shared by every adapter afterwards. C++
// runs its initialisation once even when first calls race.
const FamilyOperations<Hg6xxSession>& Hg6xxFamily::operations() {
  static const FamilyOperations<Hg6xxSession> table = build_operations();
  return table;
}

// The hg6xx row is built after the switch, so a Member outside the listed cases also gets it. Each
// row has the identifier, the vendor, two labels, the fingerprint entries (plain strings and
// Pattern::all groups) and the factory.
AdapterDescriptor descriptor(Member member) {
  const std::string id(member_id(member));
  switch (member) {
    case Member::echolife:
      return {id,
              "Huawei",
              "EchoLife HG8245H / HG8245Q / HG8546M (fiber)",
              "EchoLife HG8245",
              {"echolife", "hg8245", "hg8546",
               Pattern::all({"/cuscss/", {"login.css", "frame.css"}}), "yptfavicon.ico"},
              factory_of(member)};
    case Member::optixstar:
      return {id,
              "Huawei",
              "OptiXstar V166a-20 / V166a / FTTR (Zain / WE / STC fiber)",
              "OptiXstar V166a",
              {"v166a", "v166", "optixstar", Pattern::all({"huawei", {"fttr", "k662", "f50"}}),
               Pattern::all({"zain", {"optixstar", "v166", "fttr"}})},
              factory_of(member)};
    case Member::dg8045:
      return {id,
              "Huawei",
              "DG8045 (Orange Egypt VDSL)",
              "DG8045",
              {"dg8045", "hg8045a"},
              factory_of(member)};
    case Member::dn8245v:
      return {id,        "Huawei",   "DN8245V (Egypt VDSL2 gateway)",
              "DN8245V", {"dn8245"}, factory_of(member)};
    case Member::hg6xx:
      break;
  }
  return {
      id,
      "Huawei",
      "HG6xx (HG630 / HG633 / HG658, Etisalat DSL)",
      "HG6xx",
      {"hg630", "hg633", "hg658", "huaweihomegateway", Pattern::all({"huawei", "getrandcount"})},
      factory_of(member)};
}

}  // namespace quorvel::router::hg6xx
