/*
 * Holds one adapter's login state. It keeps the member, a gateway address re-read through the
 * context's callback, a shared Hg6xxClient, whether the login succeeded, the scheme an OptiXstar
 * login settled on, and device information cached at login. authenticate signs in with the
 * member's login, stores the cookie in the client and only then sets the flag. require_auth hands
 * the client to admin operations after that. logout tells the router and then clears the cookie.
 * One mutex guards the fields, and no router request runs while it is held.
 */
#include "routers/huawei-hg6xx/session/hg6xx_session.hpp"

#include "host/core/command_error.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/huawei-hg6xx/session/hg6xx_login.hpp"
#include "routers/huawei-hg6xx/session/optixstar_login.hpp"
#include "routers/huawei-hg6xx/session/router_requests.hpp"

namespace quorvel::router::hg6xx {
namespace {

void report(const ProgressCallback& onProgress, AuthProgress state) {
  if (onProgress) onProgress(state);
}

}  // namespace

Hg6xxSession::Hg6xxSession(const FamilyContext& context, Member member)
    : http_(context.http), gateway_(context.gateway), member_(member) {}

std::string Hg6xxSession::gateway() const {
  // A missing gateway callback gives an empty address.
  return bare_address(gateway_ ? gateway_() : std::string());
}

std::shared_ptr<Hg6xxClient> Hg6xxSession::client() {
  const std::string address = gateway();
  std::lock_guard lock(mutex_);
  // When the gateway address has changed, a new holder without the old cookie replaces the old
  // one.
  if (!client_ || client_->gatewayIp() != address) {
    client_ = std::make_shared<Hg6xxClient>(http_, address);
  }
  return client_;
}

std::shared_ptr<Hg6xxClient> Hg6xxSession::require_auth() {
  std::lock_guard lock(mutex_);
  // The address is not re-checked here; it answers whatever holder the last sign-in or client()
  // call left.
  if (!authenticated_ || !client_) throw NotAuthenticatedException();
  return client_;
}

void Hg6xxSession::authenticate(const std::string& username, const std::string& password,
                                const ProgressCallback& onProgress) {
  const std::string address = gateway();
  // These two steps are reported back to back, with no request between them.
  report(onProgress, AuthProgress::connecting);
  report(onProgress, AuthProgress::loadingForm);
  if (member_ == Member::optixstar) {
    report(onProgress, AuthProgress::verifying);
    report(onProgress, AuthProgress::submittingCredentials);
    auto signed_in = optixstar_sign_in(http_, address, username, password);
    report(onProgress, AuthProgress::rehydratingSession);
    auto holder = client();
    // The scheme and cookie are stored, and the flag set, under one lock, so isAuthenticated never
    // reports true before the cookie is in place.
    std::lock_guard lock(mutex_);
    current_scheme_ = std::move(signed_in.scheme);
    holder->setSession(std::move(signed_in.cookie.name), std::move(signed_in.cookie.value));
    authenticated_ = true;
    return;
  }
  // The device information names the model; the login itself does not need it.
  auto info = fetch_device_info("http");
  if (info) {
    std::lock_guard lock(mutex_);
    cached_device_info_ = std::move(info);
  }
  report(onProgress, AuthProgress::verifying);
  report(onProgress, AuthProgress::submittingCredentials);
  // A failed sign-in throws from here, before the cookie or the flag changes.
  auto cookie = hg6xx_sign_in(http_, address, username, password);
  report(onProgress, AuthProgress::rehydratingSession);
  auto holder = client();
  std::lock_guard lock(mutex_);
  holder->setSession(std::move(cookie.name), std::move(cookie.value));
  authenticated_ = true;
}

bool Hg6xxSession::isAuthenticated() const {
  std::lock_guard lock(mutex_);
  return authenticated_;
}

void Hg6xxSession::logout() {
  std::shared_ptr<Hg6xxClient> holder;
  {
    std::lock_guard lock(mutex_);
    // Nothing to do when never signed in.
    if (!client_ || !authenticated_) return;
    holder = client_;
  }
  // The logout request goes out only while a cookie value is held, always on the holder's http
  // scheme.
  if (auto cookie = holder->cookie_header()) {
    try {
      (void)send_to_router(
          http_, "GET",
          router_url(Hg6xxClient::protocol(), holder->gatewayIp(), "/api/system/logout"),
          {{"Cookie", std::move(*cookie)}}, std::nullopt, kLogoutTimeoutMs);
    } catch (const BridgeError&) {
      // The router may be gone already; signing out here does not depend on it.
    }
  }
  // Local state is cleared whether or not the router answered.
  holder->clearSession();
  std::lock_guard lock(mutex_);
  authenticated_ = false;
}

std::optional<DeviceInfo> Hg6xxSession::fetch_device_info(std::string_view scheme) const {
  try {
    const auto answer =
        send_to_router(http_, "GET", router_url(scheme, gateway(), "/api/system/deviceinfo"),
                       {{"Accept", "application/json, */*"}}, std::nullopt, kDeviceInfoTimeoutMs);
    return read_device_info(answer.status, answer.body);
  } catch (const BridgeError&) {
    return std::nullopt;
  }
}

std::optional<DeviceInfo> Hg6xxSession::device_info() const {
  {
    std::lock_guard lock(mutex_);
    // A cached value answers directly. Otherwise each call fetches again with the current scheme
    // and stores nothing.
    if (cached_device_info_) return cached_device_info_;
  }
  return fetch_device_info(current_scheme());
}

std::string Hg6xxSession::current_scheme() const {
  std::lock_guard lock(mutex_);
  return current_scheme_;
}

}  // namespace quorvel::router::hg6xx
