#pragma once

#include "routers/family/family_adapter.hpp"
#include "routers/huawei-hg6xx/data/member.hpp"
#include "routers/huawei-hg6xx/session/hg6xx_session.hpp"
#include "routers/registry/adapter_descriptor.hpp"

namespace quorvel::router::hg6xx {

// The Huawei gateways that share the HG6xx web login and the unauthenticated device-information
// endpoint: HG630/HG633/HG658, DG8045, EchoLife HG8245/HG8546, DN8245V and OptiXstar V166a.
// The family signs in, identifies the router, reads its firmware identity and reboots it; every
// other operation is answered as not supported on this router. Requests are independent of each
// other, so operations simply run.
struct Hg6xxFamily : FamilyDefaults {
  using Session = Hg6xxSession;

  static const FamilyOperations<Hg6xxSession>& operations();
};

using Hg6xxAdapter = FamilyAdapter<Hg6xxFamily>;

// The registry row of a member: labels, landing-page fingerprint and factory.
AdapterDescriptor descriptor(Member member);

}  // namespace quorvel::router::hg6xx
