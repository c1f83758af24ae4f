#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/http/http_bridge.hpp"
#include "routers/zte-h188a/session/h188a_session.hpp"
#include "sim/zte-h188a/h188a_simulator.hpp"

namespace quorvel::testing {

// One firmware private key for every simulator of the run: a fresh 2048-bit key per test is slow.
const std::string& sharedFirmwareKeyPem();

// A simulated H188A on loopback and a session of the console on it.
class H188aSimTest : public ::testing::Test {
 protected:
  explicit H188aSimTest(sim::H188aOptions options = {}) {
    options.idle_timeout_minutes = 30;
    options.rsa_private_key_pem = sharedFirmwareKeyPem();
    sim_ = std::make_unique<sim::H188aSimulator>(std::move(options));
    sim_->start();
    http_ = std::make_unique<http::HttpState>();
    session_ = newSession();
  }

  ~H188aSimTest() override {
    // Close the console's kept-alive connections before the router stops.
    session_.reset();
    http_.reset();
    sim_->stop();
  }

  // Another sign-in of the console to the same router, sharing the cookie jar.
  std::unique_ptr<router::h188a::H188aSession> newSession() {
    return std::make_unique<router::h188a::H188aSession>(
        *http_, [address = sim_->address()] { return address; });
  }

  void signIn(router::h188a::H188aSession& session,
              const std::string& password = sim::kH188aDefaultPassword) {
    session.authenticate(sim::kH188aDefaultUser, password, nullptr);
  }

  // "GET /", "GET loginData/login_entry", "POST menuData/<tag>", … since the log was cleared.
  std::vector<std::string> requestLines() const {
    std::vector<std::string> lines;
    for (const auto& record : sim_->request_log()) {
      lines.push_back(record.method + " " +
                      (record.type.empty() ? "/" : record.type + "/" + record.tag));
    }
    return lines;
  }

  std::size_t count(const std::string& line) const {
    const auto lines = requestLines();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
  }

  std::unique_ptr<sim::H188aSimulator> sim_;
  std::unique_ptr<http::HttpState> http_;
  std::unique_ptr<router::h188a::H188aSession> session_;
};

inline const std::vector<std::string> kPlainSignIn{"GET /", "GET loginData/login_entry",
                                                   "GET loginData/login_token",
                                                   "POST loginData/login_entry", "GET /"};

}  // namespace quorvel::testing
