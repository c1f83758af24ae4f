// detectRouter's fingerprint against scripted landing pages.
#include "routers/zte-h188a/session/router_identity.hpp"

#include <gtest/gtest.h>

#include "host/http/http_bridge.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "tests/zte_h188a_session/stub_router.hpp"

namespace quorvel::router::h188a {
namespace {

using testing::StubRouter;

// Each test serves one scripted landing page. serve adds a Server header only when one is given,
// so an empty string stands for a missing header.
class RouterIdentityTest : public ::testing::Test {
 protected:
  void serve(std::string server, std::string body) {
    StubRouter::Answer page(200, std::move(body));
    if (!server.empty()) page.headers.emplace_back("Server", std::move(server));
    stub_.on("GET", "", page);
  }

  StubRouter stub_;
  http::HttpState http_;
};

// The title matches whatever its case, after decimal and hex numeric entities are decoded and
// whitespace is trimmed. Attributes on the tag and trailing text such as " V6.0" are accepted, and
// only the first title counts. The model is always reported as "ZXHN H188A".
TEST_F(RouterIdentityTest, MatchesServerAndTitleIgnoringCaseAndEntities) {
  const char* titles[] = {
      "<title>ZXHN H188A</title>",
      "<TITLE lang=en>\n  zxhn &#72;&#49;&#56;&#56;&#65; \n</TITLE>",
      "<title>&#x48;188A V6.0</title><title>other</title>",
  };
  for (const char* title : titles) {
    serve("ZTE web server 1.0", std::string("<html><head>") + title + "</head></html>");
    const RouterInfo info = identify_router(http_, stub_.address());
    EXPECT_EQ(info.gatewayIp, stub_.address()) << title;
    EXPECT_EQ(info.model, "ZXHN H188A");
    EXPECT_EQ(info.capabilities.supportedSections.size(), 23u);
    EXPECT_TRUE(info.capabilities.readDsl && info.capabilities.reboot);
  }
}

TEST_F(RouterIdentityTest, MismatchNamesWhatWasSeen) {
  struct Case {
    std::string server;
    std::string body;
    std::string message;
  };
  // Both the server and the title must match, so a mini_httpd server fails with the right title,
  // and a ZTE server fails with another model's title. The message shows both lowercased, with an
  // empty string for whichever is missing.
  const Case cases[] = {
      {"Mini_httpd", "<title>ZXHN H188A</title>", R"(server="mini_httpd" title="zxhn h188a")"},
      {"ZTE", "<title>ZXHN F670L</title>", R"(server="zte" title="zxhn f670l")"},
      {"", "<title>H188A</title>", R"(server="" title="h188a")"},
      {"ZTE", "<h1>H188A</h1>", R"(server="zte" title="")"},
  };
  for (const auto& c : cases) {
    serve(c.server, c.body);
    try {
      (void)identify_router(http_, stub_.address());
      ADD_FAILURE() << c.message << " matched";
    } catch (const FingerprintMismatchException& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

// A closed port is reported as unreachable rather than as a fingerprint mismatch, and the message
// keeps the bridge's "Network: " text.
TEST_F(RouterIdentityTest, UnreachableRouterCarriesTheBridgeText) {
  try {
    (void)identify_router(http_, "127.0.0.1:1");
    FAIL() << "a closed port answered";
  } catch (const RouterUnreachableException& error) {
    EXPECT_EQ(std::string(error.what()).rfind("Network: ", 0), 0u) << error.what();
  }
}

}  // namespace
}  // namespace quorvel::router::h188a
