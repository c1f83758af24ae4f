// The F-series simulator holds a sign-in to the rules of the gateway: one bootstrap token and
// one salt per try, both tied to the SID cookie, a new session token after the login, and forms
// refused without it. Tokens are never shown by its state endpoint.
#include <gtest/gtest.h>

#include "host/core/json.hpp"
#include "host/http/http_bridge.hpp"
#include "sim/zte-fxxx/fseries_simulator.hpp"

namespace quorvel::testing {
namespace {

class FSeriesSimulatorTest : public ::testing::Test {
 protected:
  FSeriesSimulatorTest() {
    sim::FSeriesOptions options;
    options.control_port = 0;
    sim_ = std::make_unique<sim::FSeriesSimulator>(options);
    sim_->start();
  }
  ~FSeriesSimulatorTest() override {
    http_.reset();
    sim_->stop();
  }

  http::HttpResponse send(const std::string& method, const std::string& target,
                          std::optional<std::string> form = std::nullopt) {
    http::HttpRequest request;
    request.method = method;
    request.url = "https://" + sim_->address() + target;
    if (form) request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = std::move(form);
    request.accept_invalid_certs = true;
    return http::perform(*http_, request);
  }
  std::string bootstrap() {
    return Json::parse(send("GET", "/?_type=loginData&_tag=login_entry").body)["sess_token"];
  }
  std::string salt() {
    const std::string body = send("GET", "/?_type=loginData&_tag=login_token").body;
    const auto open = body.find('>') + 1;
    return body.substr(open, body.find('<', open) - open);
  }
  Json login(const std::string& token, const std::string& digest) {
    return Json::parse(
        send("POST", "/?_type=loginData&_tag=login_entry",
             "Username=admin&Password=" + digest + "&_sessionTOKEN=" + token + "&action=login")
            .body);
  }
  std::string digest(const std::string& salt) {
    return sim::fseries::sha256_hex(std::string(sim::kFSeriesDefaultPassword) + salt);
  }
  Json state() {
    http::HttpRequest request;
    request.method = "GET";
    request.url = "http://127.0.0.1:" + std::to_string(*sim_->control_port()) + "/state";
    return Json::parse(http::perform(*http_, request).body);
  }

  std::unique_ptr<http::HttpState> http_ = std::make_unique<http::HttpState>();
  std::unique_ptr<sim::FSeriesSimulator> sim_;
};

TEST_F(FSeriesSimulatorTest, ASignInIsGoodForOneTryWithItsOwnTokenAndSalt) {
  const std::string first = bootstrap();
  const std::string first_salt = salt();
  // A newer bootstrap replaces the older one: the older token no longer signs in.
  const std::string second = bootstrap();
  const std::string second_salt = salt();
  EXPECT_NE(first, second);
  EXPECT_NE(login(first, digest(first_salt))["loginErrMsg"], "");
  // The refused try used up the sign-in: the right token now needs a new start too.
  EXPECT_NE(login(second, digest(second_salt))["loginErrMsg"], "");

  const std::string token = bootstrap();
  const Json accepted = login(token, digest(salt()));
  EXPECT_EQ(accepted["loginErrMsg"], "");
  EXPECT_NE(accepted["sess_token"], token) << "the session gets a token of its own";
  EXPECT_EQ(state()["failedLogins"], 0) << "stale starts are not wrong passwords";
  EXPECT_EQ(state()["sessions"], 1);
}

TEST_F(FSeriesSimulatorTest, PagesAndFormsNeedTheSession) {
  const std::string outside = send("GET", "/getpage.gch?pid=1002&nextpage=mgm_dev_info_t.gch").body;
  EXPECT_EQ(outside.find("Serial Number"), std::string::npos);
  EXPECT_NE(outside.find("skin/priorgreen/css/login.css"), std::string::npos);
  EXPECT_EQ(send("POST", "/reboot.gch", "IF_ACTION=Apply&Btn_restart=Restart").status, 403);

  const std::string token = bootstrap();
  const std::string session = login(token, digest(salt()))["sess_token"];
  EXPECT_NE(
      send("GET", "/getpage.gch?pid=1002&nextpage=mgm_dev_info_t.gch").body.find("ZTEGC8F21A37"),
      std::string::npos);
  EXPECT_EQ(
      send("POST", "/reboot.gch", "IF_ACTION=Apply&Btn_restart=Restart&_sessionTOKEN=" + token)
          .status,
      403)
      << "the bootstrap token is not the session's";
  EXPECT_EQ(
      send("POST", "/reboot.gch", "IF_ACTION=Apply&Btn_restart=Restart&_sessionTOKEN=" + session)
          .status,
      200);
  const Json after = state();
  EXPECT_EQ(after["reboots"], 1);
  EXPECT_EQ(after.dump().find(session), std::string::npos) << "the state lists no token";
}

}  // namespace
}  // namespace quorvel::testing
