#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "routers/contract/operation_list.hpp"
#include "routers/family/family_operations.hpp"
#include "routers/zte-fxxx/session/fseries_client.hpp"

namespace quorvel::router::zte_fxxx {

// The address used when the adapter was given none: the gateways' own default.
inline constexpr const char* kDefaultGateway = "192.168.1.1";

// One sign-in to an F-series gateway through its loginData interface: the client of the address
// (with the session token) and the landing page read after sign-in. The router's answers do not
// tell an expired session apart, so none is detected and none renewed.
class FSeriesSession {
 public:
  explicit FSeriesSession(const FamilyContext& context);

  // Bootstrap token, salt, salted SHA-256 login (connecting, loadingForm, verifying,
  // submittingCredentials, rehydratingSession). InvalidCredentialsException (with the router's
  // locking time) for a refused password; AuthenticationFailedException or
  // RouterUnreachableException otherwise.
  void authenticate(const std::string& username, const std::string& password,
                    const ProgressCallback& onProgress);
  [[nodiscard]] bool isAuthenticated() const;
  // Tells the router (failures ignored) and forgets the session.
  void logout();

  // NotAuthenticatedException unless signed in.
  void require_auth() const;
  // The client of the current address: a new one when the address changed.
  std::shared_ptr<FSeriesClient> client();
  [[nodiscard]] std::optional<std::string> cached_landing_page() const;

 private:
  std::string gateway() const;

  http::HttpState& http_;
  std::function<std::string()> gateway_;

  mutable std::mutex mutex_;  // guards the members below
  std::shared_ptr<FSeriesClient> client_;
  bool authenticated_ = false;
  std::optional<std::string> landing_page_;
};

}  // namespace quorvel::router::zte_fxxx
