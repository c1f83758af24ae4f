/*
 * Restarts the router. HG6xx-style members post an empty form to the restart service through the
 * signed-in holder. OptiXstar fetches a token, posts it to its reset page and falls back to the
 * restart service when that request throws.
 */
#include "routers/huawei-hg6xx/ops/system_ops.hpp"

#include "host/core/command_error.hpp"
#include "routers/common/form_encoding.hpp"
#include "routers/huawei-hg6xx/session/optixstar_login.hpp"
#include "routers/huawei-hg6xx/session/router_requests.hpp"

namespace quorvel::router::hg6xx::ops {
namespace {

constexpr const char* kRebootPath = "/api/service/reboot.cgi";
constexpr const char* kOptixstarResetPath =
    "/set.cgi?x=InternetGatewayDevice.X_HW_DEBUG.SMP.DM.ResetBoard&RequestFile=html/ssmp/reset/"
    "reset.asp";

// `holder` is the one require_auth returned, so the cookie read here is the one the login stored.
void optixstar_reboot(Hg6xxSession& session, Hg6xxClient& holder) {
  const std::string scheme = session.current_scheme();
  const std::string address = session.gateway();
  // A failed token fetch becomes an empty token, and the reset post still goes out with an empty
  // x.X_HW_Token.
  const std::string token = fetch_optixstar_token(session.http(), scheme, address).value_or("");
  const auto value = holder.getSessionCookieValue();
  try {
    (void)send_to_router(
        session.http(), "POST", router_url(scheme, address, kOptixstarResetPath),
        {{"Content-Type", "application/x-www-form-urlencoded"},
         {"Cookie", std::string("Cookie=") + value.value_or(kOptixstarPseudoCookieValue)}},
        "x.X_HW_Token=" + form_urlencode(token), kOptixstarRebootTimeoutMs);
  } catch (const BridgeError&) {
    // Older OptiXstar firmware keeps the HG6xx restart service instead of the reset page.
    (void)holder.postForm(kRebootPath, {});
  }
}

}  // namespace

void rebootRouter(Hg6xxSession& session) {
  // The sign-in check comes first, so an unsigned session throws NotAuthenticatedException before
  // any request, on both paths.
  const auto holder = session.require_auth();
  if (session.member() == Member::optixstar) {
    optixstar_reboot(session, *holder);
    return;
  }
  (void)holder->postForm(kRebootPath, {});
}

}  // namespace quorvel::router::hg6xx::ops
