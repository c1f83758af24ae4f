// Detection over real HTTPS and HTTP on loopback: each test puts the landing pages of one
// imaginary router on its own 127.0.0.x address, HTTPS and HTTP on separate ports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/http/http_bridge.hpp"
#include "routers/registry/router_detection.hpp"
#include "tests/router_registry/landing_server.hpp"

namespace quorvel::router {
namespace {

using testing::LandingServer;
using Paths = std::vector<std::string>;

// Gives the id of the matched row. For any other result it gives a string holding the result's
// JSON, so a failed comparison shows what the probe found.
std::string matched_id(const RouterProbeResult& result) {
  const auto* matched = std::get_if<ProbeMatched>(&result);
  return matched ? matched->descriptor->id
                 : "(not matched: " + probe_result_json(result).dump() + ")";
}

class PageProbeTest : public ::testing::Test {
 protected:
  static constexpr const char* kHttps = "https";

  // probe_router_page tries https_origin first and falls back to http_origin only after an HTTPS
  // failure or a blank page, as the cases below trace.
  RouterProbeResult probe(const std::string& https_origin, const std::string& http_origin) {
    return probe_router_page(http_, ProbeOrigins{https_origin, http_origin});
  }

  static std::unique_ptr<LandingServer> https(const char* address, LandingServer::Pages pages) {
    return std::make_unique<LandingServer>(LandingServer::Scheme::Https, address, std::move(pages));
  }
  static std::unique_ptr<LandingServer> http(const char* address, LandingServer::Pages pages) {
    return std::make_unique<LandingServer>(LandingServer::Scheme::Http, address, std::move(pages));
  }
  // Builds an origin at a port that was bound and then released, so nothing listens there and any
  // request to it fails to connect.
  static std::string nobody_at(const char* scheme, const char* address) {
    return std::string(scheme) + "://" + address + ":" +
           std::to_string(testing::unused_port(address));
  }

  // Client state shared by every probe within one test; each test builds its own servers.
  http::HttpState http_;
};

// Only the first letters of the title are references, so the match shows that decoding happens
// before matching. The HTTP page would match a different row but is never fetched, because HTTPS
// answered.
TEST_F(PageProbeTest, AnH188aTitleInNumericReferencesOverHttpsMatchesTheFirstRow) {
  auto secure = https("127.0.0.11", {{"/", "<html><title>&#90;&#88;HN H188A</title></html>"}});
  auto plain = http("127.0.0.11", {{"/", "<title>HG531</title>"}});

  EXPECT_EQ(matched_id(probe(secure->origin(), plain->origin())), "zte-h188a-v6");
  EXPECT_EQ(plain->requested_paths(), Paths{}) << "HTTP is only the fallback";
}

// The page names the HG8245 but also holds /asp/, and the HG8145 row comes earlier in the table,
// so it wins.
TEST_F(PageProbeTest, AHuaweiAspPageIsTheHg8145BeforeTheHg8245IsTried) {
  auto secure = https("127.0.0.12", {{"/",
                                      "<script src='/asp/GetRandCount.asp'></script>"
                                      "<title>HUAWEI EchoLife HG8245H</title>"}});
  EXPECT_EQ(matched_id(probe(secure->origin(), nobody_at("http", "127.0.0.12"))), "huawei-hg8145");
}

TEST_F(PageProbeTest, AFailedHttpsRequestFallsBackToTheHttpPage) {
  auto plain = http("127.0.0.13", {{"/", "<title>TD-W9960</title>"}});
  // HTTPS fails to connect, so the probe fetches / over HTTP exactly once and matches there.
  EXPECT_EQ(matched_id(probe(nobody_at(kHttps, "127.0.0.13"), plain->origin())), "tplink-td-w9960");
  EXPECT_EQ(plain->requested_paths(), Paths{"/"});
}

TEST_F(PageProbeTest, AnHttpsOriginThatSpeaksPlainHttpCountsAsAFailure) {
  // What a router that serves HTTP on the HTTPS port looks like to the client: a TLS failure.
  auto plain = http("127.0.0.14", {{"/", "<title>DN8245V</title>"}});
  // Both origins point at the same plain server. The HTTPS attempt tries a TLS handshake against
  // it and fails, and then the HTTP origin answers.
  const auto wrong_scheme = "https://127.0.0.14:" + std::to_string(plain->port());
  EXPECT_EQ(matched_id(probe(wrong_scheme, plain->origin())), "huawei-dn8245v");
}

// When both attempts fail, only the HTTPS error is reported: its port appears in the message and
// the HTTP port does not.
TEST_F(PageProbeTest, TwoFailuresAreUnreachableWithTheHttpsFailure) {
  const auto secure = nobody_at(kHttps, "127.0.0.15");
  const auto plain = nobody_at("http", "127.0.0.15");
  const auto result = probe(secure, plain);

  const auto* unreachable = std::get_if<ProbeUnreachable>(&result);
  ASSERT_NE(unreachable, nullptr) << probe_result_json(result).dump();
  // Each port is the text after the last colon of its origin.
  const auto https_port = secure.substr(secure.rfind(':') + 1);
  const auto http_port = plain.substr(plain.rfind(':') + 1);
  EXPECT_NE(unreachable->error.find("connect: "), std::string::npos) << unreachable->error;
  EXPECT_NE(unreachable->error.find(https_port), std::string::npos) << unreachable->error;
  EXPECT_EQ(unreachable->error.find(http_port), std::string::npos) << unreachable->error;
}

// SilentPort accepts the connection but never answers, so the request waits for the limit. The
// error is then just the limit, 4000, rather than a message.
TEST_F(PageProbeTest, AHangingRouterIsGivenUpAfterFourSecondsAndNamedByTheLimit) {
  const testing::SilentPort silent("127.0.0.16");
  const auto result =
      probe("https://127.0.0.16:" + std::to_string(silent.port()), nobody_at("http", "127.0.0.16"));
  EXPECT_EQ(probe_result_json(result), (Json{{"result", "unreachable"}, {"error", "4000"}}));
}

// Over HTTPS, / is blank, so the probe fetches /login.html next and matches ND300. It stops there,
// so /login.cgi is never fetched and HTTP is never asked.
TEST_F(PageProbeTest, ABlankPageIsReplacedByTheHttpsLoginPageAndTheSearchStopsThere) {
  auto secure = https("127.0.0.17", {{"/", "  \r\n "},
                                     {"/login.html", "<title>ND300</title>"},
                                     {"/login.cgi", "<title>HG531</title>"}});
  auto plain =
      http("127.0.0.17", {{"/", "<title>VN020</title>"}, {"/login.html", "<title>VN020</title>"}});

  EXPECT_EQ(matched_id(probe(secure->origin(), plain->origin())), "totolink-nd300");
  EXPECT_EQ(secure->requested_paths(), (Paths{"/", "/login.html"}));
  EXPECT_EQ(plain->requested_paths(), Paths{});
}

// Traced order: HTTPS / is empty, HTTPS /login.html is missing, HTTPS /login.cgi is white space,
// HTTP /login.html is missing, and HTTP /login.cgi matches. HTTP / is never fetched, because HTTPS
// answered /.
TEST_F(PageProbeTest, LoginPagesAreTriedHttpsFirstThenHttpSkippingBlankAndMissingOnes) {
  auto secure = https("127.0.0.18", {{"/", ""}, {"/login.cgi", "\n\t"}});
  auto plain = http("127.0.0.18", {{"/login.cgi", "<a href='/cgi-bin/luci'>Powered by LuCI</a>"}});

  EXPECT_EQ(matched_id(probe(secure->origin(), plain->origin())), "openwrt-luci");
  EXPECT_EQ(secure->requested_paths(), (Paths{"/", "/login.html", "/login.cgi"}));
  EXPECT_EQ(plain->requested_paths(), (Paths{"/login.html", "/login.cgi"}));
}

// Here / is empty, no login page exists on either scheme, and HTTP is unreachable. The result is
// unreachable, and its error gives the status and the empty body.
TEST_F(PageProbeTest, AnEmptyPageWithNoLoginPageIsUnreachableWithItsStatus) {
  auto secure = https("127.0.0.19", {{"/", ""}});
  const auto result = probe(secure->origin(), nobody_at("http", "127.0.0.19"));
  EXPECT_EQ(probe_result_json(result),
            (Json{{"result", "unreachable"}, {"error", "HTTP 200 with empty body"}}));
}

// Unlike an empty body, a white-space body that no login page replaces is still matched. The
// no-match result keeps the text exactly as it was served.
TEST_F(PageProbeTest, AWhiteSpacePageWithNoLoginPageIsTestedAndMatchesNothing) {
  auto secure = https("127.0.0.20", {{"/", " \n "}});
  const auto result = probe(secure->origin(), nobody_at("http", "127.0.0.20"));
  EXPECT_EQ(probe_result_json(result), (Json{{"result", "no-match"}, {"text", " \n "}}));
}

// The no-match text is the page as served, with references left undecoded. TP-Link alone has no
// row in the table.
TEST_F(PageProbeTest, AnUnknownModelIsNoMatchWithThePageText) {
  const std::string page = "<html><title>TP-Link Wireless Router</title>&#72;i</html>";
  auto secure = https("127.0.0.21", {{"/", page}});
  const auto result = probe(secure->origin(), nobody_at("http", "127.0.0.21"));
  EXPECT_EQ(probe_result_json(result), (Json{{"result", "no-match"}, {"text", page}}));
}

}  // namespace
}  // namespace quorvel::router
