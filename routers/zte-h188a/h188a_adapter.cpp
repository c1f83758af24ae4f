/*
 * Builds the adapter from its context and hands sign-in, sign-out and the authentication check to
 * the session. Identity detection first asks the session for the gateway, then passes it to
 * identifyRouter together with the HTTP state.
 */
#include "routers/zte-h188a/h188a_adapter.hpp"

#include "routers/zte-h188a/session/router_identity.hpp"

namespace quorvel::router::h188a {

// The session gets a callback, not the address itself, so each time it needs the address it reads
// the base class's gatewayIp().
H188aAdapter::H188aAdapter(const std::string& gatewayIp, const AdapterContext& context)
    : RouterAdapter(gatewayIp),
      http_(context.http),
      tools_(context.tools),
      session_(context.http, [this] { return this->gatewayIp(); }) {}

void H188aAdapter::authenticate(const std::string& username, const std::string& password,
                                const ProgressCallback& onProgress) {
  session_.authenticate(username, password, onProgress);
}

bool H188aAdapter::isAuthenticated() {
  return session_.isAuthenticated();
}

void H188aAdapter::logout() {
  session_.logout();
}

RouterInfo H188aAdapter::detectRouter() {
  return identifyRouter(http_, session_.ensureGateway());
}

std::unique_ptr<RouterAdapter> makeH188aAdapter(const std::string& gatewayIp,
                                                const AdapterContext& context) {
  return std::make_unique<H188aAdapter>(gatewayIp, context);
}

}  // namespace quorvel::router::h188a
