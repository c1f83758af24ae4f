#pragma once

#include <string>

#include "routers/family/family_adapter.hpp"
#include "routers/huawei-hg8145/ops/system_ops.hpp"
#include "routers/huawei-hg8145/session/hg8145_session.hpp"
#include "routers/registry/adapter_descriptor.hpp"

namespace quorvel::router::hg8145 {

// The registry identifier of the Huawei EchoLife HG8145 / HG8145V5.
inline constexpr const char* kAdapterId = "huawei-hg8145";

// The Huawei EchoLife HG8145 / HG8145V5 fibre gateway. Its pages may be read side by side, so
// operations run as they come; the session signs in again by itself when the router answers its
// login page, and a keep-alive stops the router's idle logout.
struct Hg8145Family : FamilyDefaults {
  using Session = Hg8145Session;

  static const FamilyOperations<Hg8145Session>& operations();

  [[noreturn]] static void missing(Hg8145Session& session, OperationId id) {
    // The router has an idle logout but no setting for it; the refusal says why.
    if (id == OperationId::setIdleTimeout) {
      throw CapabilityNotSupportedException(ops::kIdleTimeoutNotSettable);
    }
    FamilyDefaults::missing(session, id);
  }
};

using Hg8145Adapter = FamilyAdapter<Hg8145Family>;

// The registry row: labels, landing-page fingerprint and factory.
AdapterDescriptor descriptor();

}  // namespace quorvel::router::hg8145
