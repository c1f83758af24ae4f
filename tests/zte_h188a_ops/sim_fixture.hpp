#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "host/http/http_bridge.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/zte-h188a/session/h188a_session.hpp"
#include "routers/zte-h188a/session/router_public_key.hpp"
#include "sim/zte-h188a/h188a_simulator.hpp"

namespace h188a_test {

namespace sim = quorvel::sim;
namespace simh = quorvel::sim::h188a;

// One firmware key for the whole run: generating a 2048-bit key per test would dominate the time.
inline const std::string& firmwarePrivateKey() {
  static const std::string pem = simh::RsaKeyPair::generate().private_pem();
  return pem;
}

// A simulated H188A on loopback over HTTPS and a signed-in session to it. The console is told
// the simulator's firmware key through the same setting an installation uses.
class SimulatedRouter : public ::testing::Test {
 protected:
  void SetUp() override { startWith(std::nullopt); }

  // Restarts the router with another initial state (before anything was signed in).
  void startWith(std::optional<simh::H188aState> state) {
    shutDown();
    http_ = std::make_unique<quorvel::http::HttpState>();
    sim::H188aOptions options;
    options.rsa_private_key_pem = firmwarePrivateKey();
    options.initial_state = std::move(state);
    simulator_ = std::make_unique<sim::H188aSimulator>(options);
    simulator_->start();
    keyFile_ = std::filesystem::temp_directory_path() /
               ("quorvel-h188a-key-" + std::to_string(::getpid()) + ".pem");
    simulator_->write_public_key_pem(keyFile_);
    ::setenv(quorvel::router::h188a::kPublicKeyFileVariable, keyFile_.c_str(), 1);
    address_ = simulator_->address();
    session_ =
        std::make_unique<quorvel::router::h188a::H188aSession>(*http_, [this] { return address_; });
    session_->authenticate(sim::kH188aDefaultUser, sim::kH188aDefaultPassword, nullptr);
    simulator_->clear_request_log();
  }

  void TearDown() override {
    shutDown();
    std::error_code ignored;
    std::filesystem::remove(keyFile_, ignored);
  }

  // A state built from the demo state with a change applied.
  static simh::H188aState demoWith(const std::function<void(simh::H188aState&)>& change) {
    auto state = simh::demo_state(sim::kH188aDefaultUser, sim::kH188aDefaultPassword);
    change(state);
    return state;
  }

  sim::H188aSimulator& router() { return *simulator_; }
  quorvel::router::h188a::H188aSession& session() { return *session_; }

  // The form of the last post to tag, as the router decoded it.
  sim::FormPairs lastPostTo(const std::string& tag) {
    const auto log = simulator_->request_log();
    for (auto it = log.rbegin(); it != log.rend(); ++it) {
      if (it->method == "POST" && it->tag == tag) return it->form;
    }
    ADD_FAILURE() << "no post to " << tag;
    return {};
  }

  static std::string field(const sim::FormPairs& form, const std::string& name) {
    for (const auto& [key, value] : form) {
      if (key == name) return value;
    }
    ADD_FAILURE() << "form has no field " << name;
    return {};
  }

 private:
  // The console's connections go first: the router's server waits for open keep-alive
  // connections when it stops.
  void shutDown() {
    session_.reset();
    http_.reset();
    if (simulator_) simulator_->stop();
  }

  std::unique_ptr<quorvel::http::HttpState> http_;
  std::unique_ptr<sim::H188aSimulator> simulator_;
  std::unique_ptr<quorvel::router::h188a::H188aSession> session_;
  std::filesystem::path keyFile_;
  std::string address_;
};

// Runs `call`, expecting OperationFailedException with exactly `message`.
template <class Call>
void expectRefusal(Call&& call, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "expected the refusal: " << message;
  } catch (const quorvel::router::OperationFailedException& error) {
    EXPECT_EQ(std::string(error.what()), message);
  }
}

}  // namespace h188a_test
