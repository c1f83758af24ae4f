#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/common/router_server.hpp"
#include "sim/zte-fxxx/fseries_router.hpp"

namespace quorvel::sim {

// The demo credentials a fresh simulator accepts unless told otherwise.
inline constexpr const char* kFSeriesDefaultUser = "admin";
inline constexpr const char* kFSeriesDefaultPassword = "quorvel-demo";

struct FSeriesOptions {
  // Where to listen. Only 127.0.0.0/8 (or ::1) unless allow_non_loopback is set by a test that
  // runs inside a network namespace it made itself.
  std::string bind_address = "127.0.0.1";
  int port = 0;  // 0: an ephemeral port
  bool use_tls = true;
  bool allow_non_loopback = false;
  std::string username = kFSeriesDefaultUser;
  std::string password = kFSeriesDefaultPassword;
  std::string model = "ZXHN F670L";
  int lock_threshold = 3;
  std::chrono::seconds locking_time{60};
  fseries::AnswerStyle bootstrap_style = fseries::AnswerStyle::Json;
  bool quoted_salt = false;
  std::chrono::milliseconds reboot_downtime{0};
  // The state endpoint's port on 127.0.0.1 (0: any free one); none: no endpoint.
  std::optional<int> control_port;
};

// A ZTE F-series fibre gateway (an F670L by default) on loopback, over HTTPS with a self-signed
// certificate, restarting on the restart form.
class FSeriesSimulator {
 public:
  explicit FSeriesSimulator(FSeriesOptions options = {});
  ~FSeriesSimulator();
  FSeriesSimulator(const FSeriesSimulator&) = delete;
  FSeriesSimulator& operator=(const FSeriesSimulator&) = delete;

  void start() { server_->start(); }
  void stop() { server_->stop(); }
  std::string address() const { return server_->address(); }
  std::string base_url() const { return server_->base_url(); }
  std::optional<int> control_port() const { return server_->control_port(); }
  RouterServer& server() { return *server_; }
  fseries::FSeriesRouter& router() { return *router_; }

  fseries::FSeriesState state() const { return router_->state(); }
  std::vector<LoggedRequest> request_log() const { return server_->request_log(); }
  void clear_request_log() { server_->clear_request_log(); }

 private:
  std::unique_ptr<fseries::FSeriesRouter> router_;
  std::unique_ptr<RouterServer> server_;
};

}  // namespace quorvel::sim
