#pragma once

#include "routers/family/family_adapter.hpp"
#include "routers/registry/adapter_descriptor.hpp"
#include "routers/zte-fxxx/session/fseries_session.hpp"

namespace quorvel::router::zte_fxxx {

// The registry identifier of the ZTE ZXHN F612W, F660 and F670L fibre gateways.
inline constexpr const char* kAdapterId = "zte-fxxx";

// WE's ZTE F-series fibre gateways on their loginData firmware: sign-in and out, the model from
// the landing page, the device-information page and reboot. Each operation is one request, so
// operations run as they come.
struct ZteFxxxFamily : FamilyDefaults {
  using Session = FSeriesSession;

  static const FamilyOperations<FSeriesSession>& operations();
};

using ZteFxxxAdapter = FamilyAdapter<ZteFxxxFamily>;

// The registry row: labels, landing-page fingerprint and factory.
AdapterDescriptor descriptor();

}  // namespace quorvel::router::zte_fxxx
