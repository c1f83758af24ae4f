/*
 * Fills the family's operation table and describes the adapter for the registry. operations()
 * builds the table on its first call and keeps it in a function-local static, so every adapter
 * shares one table. Each entry forwards to FSeriesSession, identify_router or the system ops.
 * descriptor() supplies the labels, the landing-page fingerprints and a factory that builds the
 * family adapter for a gateway address.
 */
#include "routers/zte-fxxx/zte_fxxx_family.hpp"

#include "routers/zte-fxxx/ops/system_ops.hpp"
#include "routers/zte-fxxx/session/router_identity.hpp"

namespace quorvel::router::zte_fxxx {
namespace {

using Pattern = PagePattern;

FamilyOperations<FSeriesSession> build_operations() {
  FamilyOperations<FSeriesSession> table;
  // Lambdas adapt the session's member functions to the table's signatures; detectRouter and the
  // ops are free functions that take the session directly.
  table.authenticate = [](FSeriesSession& session, const std::string& username,
                          const std::string& password, const ProgressCallback& onProgress) {
    session.authenticate(username, password, onProgress);
  };
  table.isAuthenticated = [](FSeriesSession& session) { return session.isAuthenticated(); };
  table.logout = [](FSeriesSession& session) { session.logout(); };
  table.detectRouter = identify_router;
  table.getFirmwareInfo = ops::getFirmwareInfo;
  table.rebootRouter = ops::rebootRouter;
  return table;
}

}  // namespace

const FamilyOperations<FSeriesSession>& ZteFxxxFamily::operations() {
  // The language initialises this static once, even when several threads make the first call
  // together.
  static const FamilyOperations<FSeriesSession> table = build_operations();
  return table;
}

// The fingerprint list mixes plain model strings with one Pattern::all built from two page
// strings.
AdapterDescriptor descriptor() {
  return AdapterDescriptor{kAdapterId,
                           "ZTE",
                           "ZXHN F612W / F660 / F670L (WE fiber)",
                           "F612W / F660 / F670L",
                           {"zxhn f660", "zxhn f670l", "f660v", "f670l", "f612w", "f612",
                            Pattern::all({"skin/priorgreen", "login.css"})},
                           [](const std::string& gatewayIp, const AdapterContext& context) {
                             return make_family_adapter<ZteFxxxFamily>(gatewayIp, context);
                           }};
}

}  // namespace quorvel::router::zte_fxxx
