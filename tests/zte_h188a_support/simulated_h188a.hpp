#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/http/http_bridge.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/zte-h188a/h188a_family.hpp"
#include "routers/zte-h188a/session/h188a_session.hpp"
#include "sim/zte-h188a/h188a_simulator.hpp"

namespace quorvel::testing {

// One firmware private key for every simulator of the run: a fresh 2048-bit key per test is slow.
const std::string& shared_firmware_key_pem();

// Starts a simulated H188A with the shared firmware key and tells the console its public half
// through the setting an installation uses, written to `key_file`.
std::unique_ptr<sim::H188aSimulator> start_simulator_with_key(sim::H188aOptions options,
                                                              std::filesystem::path& key_file);

// A simulated H188A on loopback over HTTPS, and the console's side of it: bare sessions for the
// sign-in tests and a signed-in family adapter, the way the engine holds it, for the operations.
// The console is told the simulator's firmware key through the setting an installation uses.
class SimulatedH188a : public ::testing::Test {
 protected:
  ~SimulatedH188a() override;

  // Starts the router (again, when it runs) with these options; the console's clients are new.
  void start_router(sim::H188aOptions options = {});
  // Starts the router from `state` (the demo state when none) with a signed-in adapter on it and
  // an empty request log.
  void start_with(std::optional<sim::h188a::H188aState> state);

  // A state built from the demo state with a change applied.
  static sim::h188a::H188aState demo_with(
      const std::function<void(sim::h188a::H188aState&)>& change);

  sim::H188aSimulator& router() { return *sim_; }
  // The adapter, signed in with the default credentials at first use.
  router::h188a::H188aAdapter& adapter();
  // The adapter's session.
  router::h188a::H188aSession& session() { return adapter().session(); }

  // Another sign-in of the console to the same router, sharing the cookie jar.
  std::unique_ptr<router::h188a::H188aSession> new_session();
  void sign_in(router::h188a::H188aSession& session,
               const std::string& password = sim::kH188aDefaultPassword);

  // "GET /", "GET loginData/login_entry", "POST menuData/<tag>", … since the log was cleared.
  std::vector<std::string> request_lines() const;
  std::size_t count(const std::string& line) const;
  // The form of the last post to tag, as the router decoded it.
  sim::FormPairs last_post_to(const std::string& tag);
  static std::string field(const sim::FormPairs& form, const std::string& name);

  std::unique_ptr<sim::H188aSimulator> sim_;
  std::unique_ptr<http::HttpState> http_;
  std::unique_ptr<router::h188a::H188aSession> session_;

 private:
  // The console's connections go first: the router's server waits for open keep-alive
  // connections when it stops.
  void stop_router();

  std::unique_ptr<router::h188a::H188aAdapter> adapter_;
  std::filesystem::path key_file_;
};

// A router with a bare session of the console on it, not signed in: the sign-in tests.
class H188aSimTest : public SimulatedH188a {
 protected:
  explicit H188aSimTest(sim::H188aOptions options = {}) {
    options.idle_timeout_minutes = 30;
    start_router(std::move(options));
    session_ = new_session();
  }
};

// The demo router with a signed-in adapter on it: the operation tests.
class SignedInH188a : public SimulatedH188a {
 protected:
  void SetUp() override { start_with(std::nullopt); }
};

// Runs `call`, expecting OperationFailedException with exactly `message`.
template <class Call>
void expect_refusal(Call&& call, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "expected the refusal: " << message;
  } catch (const router::OperationFailedException& error) {
    EXPECT_EQ(std::string(error.what()), message);
  }
}

inline const std::vector<std::string> kPlainSignIn{"GET /", "GET loginData/login_entry",
                                                   "GET loginData/login_token",
                                                   "POST loginData/login_entry", "GET /"};

}  // namespace quorvel::testing
