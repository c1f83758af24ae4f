#include "routers/zte-fxxx/session/router_identity.hpp"

#include "routers/zte-fxxx/data/landing_page.hpp"

namespace quorvel::router::zte_fxxx {

RouterInfo identify_router(FSeriesSession& session) {
  session.require_auth();
  const auto link = session.client();
  std::string page;
  if (const auto kept = session.cached_landing_page()) {
    page = *kept;
  } else {
    try {
      page = link->getPage("/");
    } catch (const std::exception&) {
      // An unreadable page names no model; the family's generic name stands.
    }
  }
  RouterInfo info;
  info.gatewayIp = link->gateway();
  info.manufacturer = "ZTE";
  info.model = model_from_landing_page(page);
  info.firmwareVersion = "unknown";
  info.isp = "WE Telecom Egypt";
  info.capabilities.reboot = true;
  // No admin section: the adapter cannot change the password, and a screen whose one action
  // fails would only mislead.
  info.capabilities.supportedSections = {Section::overview, Section::system, Section::settings};
  return info;
}

}  // namespace quorvel::router::zte_fxxx
