#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "host/core/command_error.hpp"
#include "routers/contract/adapter_scaffold.hpp"

namespace quorvel::router::testing {

// What the fake adapters of one test did, seen from the test.
struct FakeLog {
  std::mutex mutex;
  std::vector<std::string> calls;
  std::atomic<int> pings_running{0};
  std::atomic<int> adapters_alive{0};

  void note(std::string call) {
    std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
  }
  std::vector<std::string> snapshot() {
    std::lock_guard lock(mutex);
    return calls;
  }
};

// A pretend router model: enough operations to exercise every way a call can end.
class FakeAdapter : public AdapterScaffold {
 public:
  explicit FakeAdapter(std::shared_ptr<FakeLog> log)
      : AdapterScaffold({"fake-model", "Fake", "Model 1"}), log_(std::move(log)) {
    ++log_->adapters_alive;
  }
  ~FakeAdapter() override { --log_->adapters_alive; }

  void authenticate(const std::string& username, const std::string& password,
                    const ProgressCallback& onProgress) override {
    if (password != "good")
      throw InvalidCredentialsException(InvalidCredentialsException::kDefaultMessage, 60);
    if (onProgress) onProgress(AuthProgress::connecting);
    log_->note("authenticate " + username);
    signed_in_ = true;
  }
  bool isAuthenticated() override { return signed_in_; }

  RouterInfo detectRouter() override {
    return RouterInfo{
        gatewayIp(),
        "Fake",
        "Model 1",
        "1.0",
        std::nullopt,
        RouterCapabilities{
            true, false, false, true, false, false, {Section::overview, Section::wifi}}};
  }

  WifiNetwork getWifiInfo() override {
    return WifiNetwork{"Home", "", Band::ghz5, true, Security::mixed, "", std::nullopt};
  }

  void changeWifiPassword(const std::string& password, std::optional<Band> band) override {
    log_->note("changeWifiPassword " + password + " " +
               (band ? std::string(to_text(*band)) : std::string("(none)")));
  }

  void addDohBlockRule(const std::string& targetMac, const std::optional<std::string>& label,
                       const std::vector<std::string>& extraHosts) override {
    log_->note("addDohBlockRule " + targetMac + " " + label.value_or("(none)") + " " +
               std::to_string(extraHosts.size()));
  }

  void addPortForwardRule(const PortForwardRule& rule) override {
    log_->note("addPortForwardRule " + rule.name + " " + std::string(to_text(rule.protocol)));
  }

  int getIdleTimeout() override { return 10; }

  // Fails the way a bridge failure that the adapter does not wrap would.
  FirmwareInfo getFirmwareInfo() override {
    throw BridgeError(BridgeErrorKind::Network, "connection refused");
  }

  // An adapter fault outside the error family.
  DslInfo getDslInfo() override { throw std::logic_error("bad table row"); }

  // Runs until cancelled, as a router-side ping poll would, and gives up after a minute.
  std::string pingHost(const std::string& target, CancelSignal signal) override {
    ++log_->pings_running;
    const bool cancelled = sleep_unless_cancelled(signal, std::chrono::minutes(1));
    --log_->pings_running;
    if (cancelled) throw PlainAdapterError::aborted();
    return "PING " + target + ": done";
  }

 private:
  std::shared_ptr<FakeLog> log_;
  std::atomic<bool> signed_in_{false};
};

}  // namespace quorvel::router::testing
