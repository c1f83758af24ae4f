/*
 * Checks the cookie jar that http::perform keeps in an HttpState. A local server sets and clears
 * cookies through Set-Cookie and echoes back the Cookie header it received, so each test reads
 * what the client actually sent. The tests cover carrying cookies between requests, a caller's own
 * Cookie header replacing the jar for that one request while the answer still updates the jar,
 * expiry through Max-Age=0, eight threads sharing one jar, and a separate jar for each certificate
 * mode.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "tests/http/bridge_test_support.hpp"
#include "tests/http/test_server.hpp"

namespace quorvel::testing {
namespace {

// A router that signs in with a cookie and echoes the cookie header it receives.
void install_cookie_routes(httplib::Server& server) {
  // The n and v query parameters choose the cookie's name and value, giving sid=abc when both are
  // absent.
  server.Get("/login", [](const httplib::Request& req, httplib::Response& res) {
    const std::string value = req.has_param("v") ? req.get_param_value("v") : "abc";
    const std::string name = req.has_param("n") ? req.get_param_value("n") : "sid";
    res.set_header("Set-Cookie", name + "=" + value + "; Path=/; HttpOnly");
    res.set_content("signed in", "text/plain");
  });
  server.Get("/logout", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Set-Cookie", "sid=; Path=/; Max-Age=0");
    res.set_content("signed out", "text/plain");
  });
  server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("Cookie"), "text/plain");
  });
}

// The cookies of a cookie header, whatever their order.
std::set<std::string> cookies(std::string_view header) {
  std::set<std::string> out;
  while (!header.empty()) {
    // Splits on "; "; the last piece has no separator, so npos ends the loop right after inserting
    // it. For example "a=1; b=2" gives {"a=1", "b=2"}, and the set makes order irrelevant.
    const auto end = header.find("; ");
    out.emplace(header.substr(0, end));
    if (end == std::string_view::npos) break;
    header.remove_prefix(end + 2);
  }
  return out;
}

class CookieTest : public ::testing::Test {
 protected:
  // The server speaks HTTPS unless told otherwise, so get() accepts invalid certificates by
  // default; routes are installed before start().
  explicit CookieTest(TestServer::Scheme scheme = TestServer::Scheme::Https) : server_(scheme) {
    install_cookie_routes(server_.routes());
    server_.start();
  }

  http::HttpResponse get(std::string_view path, bool accept_invalid = true,
                         decltype(http::HttpRequest::headers) headers = {}) {
    auto req = request("GET", server_.url(path));
    req.accept_invalid_certs = accept_invalid;
    req.headers = std::move(headers);
    return http::perform(state_, req);
  }

  TestServer server_;
  // One HttpState per fixture, so its jar carries over between all get() calls within a test.
  http::HttpState state_;
};

TEST_F(CookieTest, CookieFromOneAnswerIsSentWithTheNextRequest) {
  EXPECT_EQ(get("/echo").body, "");
  get("/login");
  EXPECT_EQ(get("/echo").body, "sid=abc");
  get("/login?v=def");
  EXPECT_EQ(get("/echo").body, "sid=def");
}

TEST_F(CookieTest, CallerCookieReplacesTheJarAndTheAnswerStillUpdatesIt) {
  get("/login?v=old");
  // The caller's header is sent as given, in place of the stored sid=old.
  EXPECT_EQ(get("/echo", true, {{"Cookie", "mine=1; other=2"}}).body, "mine=1; other=2");

  // The answer to a request with its own cookie header still sets cookies in the jar.
  get("/login?v=new", true, {{"cookie", "mine=1"}});
  // Even though the request carried the lower-case "cookie" header of its own, the answer's
  // sid=new landed in the jar.
  EXPECT_EQ(get("/echo").body, "sid=new");
  get("/login?n=extra&v=x", true, {{"cookie", "mine=1"}});
  EXPECT_EQ(cookies(get("/echo").body), (std::set<std::string>{"sid=new", "extra=x"}));

  // And deletes them.
  get("/logout", true, {{"cookie", "sid=new"}});
  // Max-Age=0 removed sid while extra=x, set earlier, remains.
  EXPECT_EQ(get("/echo").body, "extra=x");
}

TEST_F(CookieTest, ExpiredCookieFromAnAnswerLeavesTheJar) {
  get("/login");
  get("/logout");
  EXPECT_EQ(get("/echo").body, "");
}

TEST_F(CookieTest, ConcurrentRequestsShareOneJar) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 10;
  std::vector<std::thread> callers;
  std::atomic<int> failures{0};
  for (int t = 0; t < kThreads; ++t) {
    callers.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        try {
          // Each thread sets its own cookie name c0 to c7 to the values 0 to 9 in turn; after
          // joining, the jar must hold every name with its last value kRounds - 1, so no update
          // may be lost.
          const std::string path = "/login?n=c" + std::to_string(t) + "&v=" + std::to_string(round);
          if (get(path).status != 200) ++failures;
        } catch (const BridgeError&) {
          ++failures;
        }
      }
    });
  }
  for (auto& caller : callers) caller.join();
  EXPECT_EQ(failures, 0);

  std::set<std::string> expected;
  for (int t = 0; t < kThreads; ++t) {
    expected.insert("c" + std::to_string(t) + "=" + std::to_string(kRounds - 1));
  }
  EXPECT_EQ(cookies(get("/echo").body), expected);
}

class PlainHttpCookieTest : public CookieTest {
 protected:
  PlainHttpCookieTest() : CookieTest(TestServer::Scheme::Http) {}
};

// Over plain HTTP both certificate modes reach the server, so the two jars can be compared.
TEST_F(PlainHttpCookieTest, EachCertificateModeHasItsOwnJar) {
  get("/login?v=lenient", true);
  // The strict request sees an empty jar although the lenient jar now holds sid=lenient.
  EXPECT_EQ(get("/echo", false).body, "");
  get("/login?v=strict", false);
  EXPECT_EQ(get("/echo", true).body, "sid=lenient");
  EXPECT_EQ(get("/echo", false).body, "sid=strict");
}

}  // namespace
}  // namespace quorvel::testing
