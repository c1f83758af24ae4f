#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "host/http/http_bridge.hpp"
#include "routers/contract/operation_list.hpp"
#include "routers/family/family_operations.hpp"
#include "routers/huawei-hg6xx/data/device_info.hpp"
#include "routers/huawei-hg6xx/data/member.hpp"
#include "routers/huawei-hg6xx/session/hg6xx_client.hpp"

namespace quorvel::router::hg6xx {

// One adapter's hold on an HG6xx-family router: which member it is, the session holder, whether
// it is signed in, the device information read during login and, for the OptiXstar, the scheme
// its login succeeded on. Safe to use from several threads.
//
// The family has no keep-alive and no expiry detection: an expired router session shows as
// failing requests until the user signs in again.
class Hg6xxSession {
 public:
  Hg6xxSession(const FamilyContext& context, Member member);

  [[nodiscard]] Member member() const { return member_; }
  [[nodiscard]] http::HttpState& http() const { return http_; }
  // The adapter's current address, bare.
  [[nodiscard]] std::string gateway() const;

  // The session holder, new when there is none or the address changed since it was made.
  [[nodiscard]] std::shared_ptr<Hg6xxClient> client();
  // The holder of a signed-in adapter; NotAuthenticatedException otherwise.
  [[nodiscard]] std::shared_ptr<Hg6xxClient> require_auth();

  // Signs in with the member's login. A failure leaves the previous state as it was.
  void authenticate(const std::string& username, const std::string& password,
                    const ProgressCallback& onProgress);
  [[nodiscard]] bool isAuthenticated() const;
  // Tells the router (http, failures ignored) and forgets the session value; the device
  // information read at login stays.
  void logout();

  // GET /api/system/deviceinfo on `scheme` without a session; none for any failure.
  [[nodiscard]] std::optional<DeviceInfo> fetch_device_info(std::string_view scheme) const;
  // The information kept from the login, else a fresh read on the member's scheme (not kept).
  [[nodiscard]] std::optional<DeviceInfo> device_info() const;
  // "http" until an OptiXstar login succeeds on https.
  [[nodiscard]] std::string current_scheme() const;

  [[nodiscard]] std::string pick_model_label(std::string_view deviceName) const {
    return hg6xx::pick_model_label(member_, deviceName);
  }

 private:
  http::HttpState& http_;
  std::function<std::string()> gateway_;
  const Member member_;

  mutable std::mutex mutex_;  // guards the members below
  std::shared_ptr<Hg6xxClient> client_;
  bool authenticated_ = false;
  std::optional<DeviceInfo> cached_device_info_;
  std::string current_scheme_ = "http";
};

}  // namespace quorvel::router::hg6xx
