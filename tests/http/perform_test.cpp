/*
 * Tests http::perform against a local TestServer, with one HttpState per fixture so connections
 * and limits carry over between calls. It checks what reaches the server (an upper-cased method, a
 * default User-Agent and Accept that the caller's own headers replace, no Content-Type or
 * Accept-Encoding unless given) and what comes back (status, lower-cased header names with repeats
 * joined, a body decoded lossily as UTF-8, a normalised url, redirects left unfollowed). It also
 * fixes how failures are classed into the Tls, InvalidRequest, Network and Timeout kinds and which
 * limit a timeout reports. Each test adds its routes before start().
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "host/http/transfer.hpp"
#include "tests/http/bridge_test_support.hpp"
#include "tests/http/test_server.hpp"

namespace quorvel::testing {
namespace {

using namespace std::chrono_literals;
using http::HttpResponse;

class PerformTest : public ::testing::Test {
 protected:
  explicit PerformTest(TestServer::Scheme scheme = TestServer::Scheme::Https) : server_(scheme) {}

  // send() always accepts invalid certificates so the self-signed HTTPS server is reachable; the
  // strict case calls perform directly.
  HttpResponse send(http::HttpRequest req) {
    req.accept_invalid_certs = true;
    return http::perform(state_, req);
  }
  HttpResponse get(std::string_view path) { return send(request("GET", server_.url(path))); }

  TestServer server_;
  http::HttpState state_;
};

TEST_F(PerformTest, SelfSignedCertificateNeedsAcceptInvalidCerts) {
  server_.routes().Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("router page", "text/html");
  });
  server_.start();

  const HttpResponse accepted = get("/");
  EXPECT_EQ(accepted.status, 200);
  EXPECT_EQ(accepted.body, "router page");
  EXPECT_EQ(accepted.headers.at("content-type"), "text/html");

  // Without accept_invalid_certs the self-signed certificate is refused as kind Tls, with a
  // message that mentions the certificate.
  const auto refused =
      bridge_error_of([&] { http::perform(state_, request("GET", server_.url("/"))); });
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->kind(), BridgeErrorKind::Tls) << refused->message();
  EXPECT_NE(refused->message().find("certificate"), std::string::npos) << refused->message();
}

TEST_F(PerformTest, BareOriginAnswersTheNormalisedUrl) {
  server_.routes().Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("", "text/plain");
  });
  server_.start();
  // url("") gives the origin with no path, and the answer's url comes back with a trailing "/".
  const std::string origin = server_.url("");
  EXPECT_EQ(send(request("GET", origin)).url, origin + "/");
}

TEST_F(PerformTest, RedirectIsAnsweredAndNotFollowed) {
  std::atomic<int> target_hits{0};
  server_.routes().Get("/login", [](const httplib::Request&, httplib::Response& res) {
    res.status = 302;
    res.set_header("Location", "/home");
  });
  server_.routes().Get("/home", [&](const httplib::Request&, httplib::Response& res) {
    ++target_hits;
    res.set_content("home", "text/plain");
  });
  server_.start();

  const HttpResponse answer = get("/login");
  EXPECT_EQ(answer.status, 302);
  EXPECT_EQ(answer.headers.at("location"), "/home");
  // The url stays the one requested and /home is never hit, so the 302 is returned as is.
  EXPECT_EQ(answer.url, server_.url("/login"));
  EXPECT_EQ(target_hits, 0);
}

TEST_F(PerformTest, ErrorStatusesAreAnswersNotErrors) {
  server_.routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    // A 503 with a body is an ordinary answer; perform does not turn error statuses into a
    // BridgeError.
    res.status = 503;
    res.set_content("busy", "text/plain");
  });
  server_.start();
  const HttpResponse answer = get("/missing");
  EXPECT_EQ(answer.status, 503);
  EXPECT_EQ(answer.body, "busy");
}

TEST_F(PerformTest, HeadersAreFoldedByLowerCaseName) {
  server_.routes().Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Set-Cookie", "a=1; Path=/");
    res.set_header("Set-Cookie", "b=2; Path=/");
    res.set_header("X-Latin", "caf\xe9");
    res.set_header("X-Tabbed", "a\tb");
    res.set_content("", "text/plain");
  });
  server_.start();

  const HttpResponse answer = get("/");
  // Repeated headers are joined with a newline in arrival order, x-latin is expected back empty,
  // and the tab inside x-tabbed is kept.
  EXPECT_EQ(answer.headers.at("set-cookie"), "a=1; Path=/\nb=2; Path=/");
  EXPECT_EQ(answer.headers.at("x-latin"), "");
  EXPECT_EQ(answer.headers.at("x-tabbed"), "a\tb");
  for (const auto& [name, value] : answer.headers) {
    // No header name may contain an upper-case ASCII letter.
    for (char c : name) EXPECT_FALSE(c >= 'A' && c <= 'Z') << name;
  }
}

TEST_F(PerformTest, BodyIsDecodedAsUtf8WithReplacement) {
  server_.routes().Get("/latin1", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("caf\xe9 cr\xe8me", "text/plain; charset=iso-8859-1");
  });
  server_.routes().Get("/utf8", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("\xd8\xb4\xd8\xa8\xd9\x83\xd8\xa9 \xf0\x9f\x93\xb6", "text/plain");
  });
  server_.start();
  // The iso-8859-1 label is ignored: the body is still decoded as UTF-8, each stray byte becoming
  // one replacement, while the well-formed route passes through unchanged.
  EXPECT_EQ(get("/latin1").body, "caf\xef\xbf\xbd cr\xef\xbf\xbdme");
  EXPECT_EQ(get("/utf8").body, "\xd8\xb4\xd8\xa8\xd9\x83\xd8\xa9 \xf0\x9f\x93\xb6");
}

TEST_F(PerformTest, MethodIsUpperCasedAndBodySentWithoutAContentTypeOfOurOwn) {
  std::string seen_method, seen_body, seen_type;
  // had_type starts true, so the later EXPECT_FALSE passes only if the handler ran and found no
  // Content-Type.
  bool had_type = true;
  server_.routes().Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
    seen_method = req.method;
    seen_body = req.body;
    had_type = req.has_header("Content-Type");
    res.set_content("ok", "text/plain");
  });
  server_.routes().Put("/typed", [&](const httplib::Request& req, httplib::Response& res) {
    seen_type = req.get_header_value("Content-Type");
    seen_body = req.body;
    res.set_content("ok", "text/plain");
  });
  server_.start();

  // The lower-case "post" here and the mixed-case "Put" below must both reach the server
  // upper-cased.
  auto post = request("post", server_.url("/form"));
  post.body = "a=1&b=\xd9\x83";
  EXPECT_EQ(send(post).status, 200);
  EXPECT_EQ(seen_method, "POST");
  EXPECT_EQ(seen_body, "a=1&b=\xd9\x83");
  EXPECT_FALSE(had_type);

  auto put = request("Put", server_.url("/typed"));
  put.headers = {{"content-type", "application/json"}};
  put.body = "{}";
  EXPECT_EQ(send(put).status, 200);
  EXPECT_EQ(seen_type, "application/json");
  EXPECT_EQ(seen_body, "{}");
}

TEST_F(PerformTest, BodilessPostAndHeadComplete) {
  std::string length;
  bool had_type = true;
  server_.routes().Post("/logout", [&](const httplib::Request& req, httplib::Response& res) {
    length = req.get_header_value("Content-Length");
    had_type = req.has_header("Content-Type");
    res.set_content("bye", "text/plain");
  });
  server_.routes().Get("/page", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("page body", "text/plain");
  });
  server_.start();

  EXPECT_EQ(send(request("POST", server_.url("/logout"))).body, "bye");
  // A POST without a body still announces Content-Length 0 and no Content-Type.
  EXPECT_EQ(length, "0");
  EXPECT_FALSE(had_type);
  const HttpResponse head = send(request("HEAD", server_.url("/page")));
  EXPECT_EQ(head.status, 200);
  // HEAD completes with status 200 and an empty body, instead of waiting for the body the GET
  // route would send.
  EXPECT_EQ(head.body, "");
}

TEST_F(PerformTest, InvalidMethodsAndHeadersAreRefusedBeforeSending) {
  std::atomic<int> hits{0};
  server_.routes().Get("/", [&](const httplib::Request&, httplib::Response&) { ++hits; });
  server_.start();

  struct Case {
    const char* name;
    http::HttpRequest req;
    const char* prefix;
  };
  auto with_header = [&](std::string name, std::string value) {
    auto req = request("GET", server_.url("/"));
    req.headers = {{std::move(name), std::move(value)}};
    return req;
  };
  // Each case must fail with an InvalidRequest whose message starts with its prefix; a CR LF
  // inside a header value is refused rather than sent as a second header line.
  const Case cases[] = {
      {"empty method", request("", server_.url("/")), "bad method: "},
      {"method with a space", request("GE T", server_.url("/")), "bad method: "},
      {"method with a colon", request("GET:", server_.url("/")), "bad method: "},
      {"header name with a space", with_header("X Bad", "1"), "invalid HTTP header name"},
      {"empty header name", with_header("", "1"), "invalid HTTP header name"},
      {"header value with a line break", with_header("X-Inject", "1\r\nX-Evil: 2"),
       "invalid value for HTTP header"},
  };
  for (const auto& c : cases) {
    const auto error = bridge_error_of([&] { send(c.req); });
    ASSERT_TRUE(error) << c.name;
    EXPECT_EQ(error->kind(), BridgeErrorKind::InvalidRequest) << c.name;
    EXPECT_TRUE(error->message().starts_with(c.prefix)) << c.name << ": " << error->message();
  }
  EXPECT_EQ(hits, 0);
}

TEST_F(PerformTest, DefaultHeadersGiveWayToTheCallersOwn) {
  std::string agent, accept, custom;
  server_.routes().Get("/", [&](const httplib::Request& req, httplib::Response& res) {
    agent = req.get_header_value("User-Agent");
    accept = req.get_header_value("Accept");
    custom = req.get_header_value("X-Requested-With");
    res.set_content("", "text/plain");
  });
  server_.start();

  get("/");
  EXPECT_EQ(agent,
            "Mozilla/5.0 (Macintosh; Intel Mac OS X 11_0) AppleWebKit/537.36 (KHTML, like Gecko) "
            "Brivane/0.1 Chrome/120.0 Safari/537.36");
  EXPECT_EQ(accept, "*/*");

  auto own = request("GET", server_.url("/"));
  // Header names match without regard to case, so "USER-agent" replaces the default rather than
  // adding a second User-Agent.
  own.headers = {{"USER-agent", "RouterTool/2"},
                 {"Accept", "application/json"},
                 {"X-Requested-With", "XMLHttpRequest"}};
  send(own);
  EXPECT_EQ(agent, "RouterTool/2");
  EXPECT_EQ(accept, "application/json");
  EXPECT_EQ(custom, "XMLHttpRequest");
}

TEST_F(PerformTest, CompressionOnlyWhenTheCallerAsksAndTheAnswerIsDecoded) {
  const std::string page(4096, 'r');
  std::string asked;
  server_.routes().Get("/big", [&](const httplib::Request& req, httplib::Response& res) {
    asked = req.get_header_value("Accept-Encoding");
    res.set_content(page, "text/html");
  });
  server_.start();

  // With no Accept-Encoding from the caller none is sent and the answer arrives uncompressed.
  const HttpResponse plain = get("/big");
  EXPECT_EQ(asked, "");
  EXPECT_EQ(plain.headers.count("content-encoding"), 0u);
  EXPECT_EQ(plain.body, page);

  auto req = request("GET", server_.url("/big"));
  req.headers = {{"Accept-Encoding", "gzip"}};
  // When the caller asks for gzip, the body comes back decompressed while the content-encoding
  // header is kept.
  const HttpResponse compressed = send(req);
  EXPECT_EQ(asked, "gzip");
  EXPECT_EQ(compressed.headers.at("content-encoding"), "gzip");
  EXPECT_EQ(compressed.body, page);
}

TEST_F(PerformTest, SlowHeadTimesOutWithTheLimitThatApplied) {
  server_.routes().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(400ms);
    res.set_content("late", "text/plain");
  });
  server_.start();

  auto req = request("GET", server_.url("/slow"));
  // A 1 ms limit against a 400 ms handler must fail, and both timeout_ms() and the serialised
  // message report 1.
  req.timeout_ms = 1;
  const auto error = bridge_error_of([&] { send(req); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), BridgeErrorKind::Timeout);
  EXPECT_EQ(error->timeout_ms(), 1u);
  EXPECT_EQ(error->value(), (Json{{"kind", "Timeout"}, {"message", 1}}));

  // Without timeoutMs the client's own limit applies and is the number reported; a short one
  // stands in for the 15 s here.
  http::HttpState short_limit(150ms);
  auto plain = request("GET", server_.url("/slow"));
  plain.accept_invalid_certs = true;
  const auto defaulted = bridge_error_of([&] { http::perform(short_limit, plain); });
  ASSERT_TRUE(defaulted);
  EXPECT_EQ(defaulted->kind(), BridgeErrorKind::Timeout);
  EXPECT_EQ(defaulted->timeout_ms(), 150u);
}

TEST_F(PerformTest, ZeroLimitIsNoTimeAtAllRatherThanNoLimit) {
  server_.start();
  auto req = request("GET", server_.url("/"));
  // Zero means no time at all, so the request times out and reports 0 instead of waiting without
  // limit.
  req.timeout_ms = 0;
  const auto error = bridge_error_of([&] { send(req); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), BridgeErrorKind::Timeout);
  EXPECT_EQ(error->timeout_ms(), 0u);
}

TEST_F(PerformTest, BodyStallAfterTheHeadTimesOutWithZero) {
  // The server thread may still be waking from the wait when this test returns, so the state it
  // waits on is shared with it rather than living on the test's stack.
  struct Stall {
    std::mutex mutex;
    std::condition_variable released;
    bool done = false;
  };
  // Both lambdas copy the shared_ptr, so Stall lives as long as the server still holds the
  // provider.
  const auto stall = std::make_shared<Stall>();
  server_.routes().Get("/stall", [stall](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [stall](size_t, httplib::DataSink& sink) {
      // Exactly 10 bytes of "first part" are sent, then the provider waits up to 5 s for the test
      // to release it.
      sink.write("first part", 10);
      std::unique_lock lock(stall->mutex);
      stall->released.wait_for(lock, 5s, [&] { return stall->done; });
      sink.done();
      return true;
    });
  });
  server_.routes().Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("", "text/plain");
  });
  server_.start();
  // A warm connection keeps a slow handshake on a busy machine from being the time-out.
  get("/");

  auto req = request("GET", server_.url("/stall"));
  req.timeout_ms = 1000;
  // The head arrives within the 1000 ms limit and the body then stalls; the reported limit is
  // expected to be 0 for this case.
  const auto error = bridge_error_of([&] { send(req); });
  {
    // Releasing the provider after perform returns lets the server thread finish the chunked
    // answer instead of waiting out the full 5 s.
    std::lock_guard lock(stall->mutex);
    stall->done = true;
  }
  stall->released.notify_all();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), BridgeErrorKind::Timeout);
  EXPECT_EQ(error->timeout_ms(), 0u);
}

TEST_F(PerformTest, SequentialRequestsReuseOneConnection) {
  std::mutex mutex;
  std::set<int> client_ports;
  server_.routes().Get("/status", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    // remote_port identifies the client socket; handlers may run on several server threads, hence
    // the mutex, and one port across 20 requests shows a single reused connection.
    client_ports.insert(req.remote_port);
    res.set_content("up", "text/plain");
  });
  server_.start();
  for (int i = 0; i < 20; ++i) ASSERT_EQ(get("/status").status, 200);
  EXPECT_EQ(client_ports.size(), 1u);
}

TEST(PerformNetworkTest, RefusedConnectionIsANetworkConnectError) {
  http::HttpState state;
  const int port = unused_loopback_port();
  const auto error = bridge_error_of([&] {
    // Plain HTTP to a port with no listener gives a Network error whose message starts with
    // "connect: ".
    http::perform(state, request("GET", "http://127.0.0.1:" + std::to_string(port) + "/"));
  });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), BridgeErrorKind::Network);
  EXPECT_TRUE(error->message().starts_with("connect: ")) << error->message();
}

TEST(PerformNetworkTest, OnlyHttpAndHttpsAreSpoken) {
  http::HttpState state;
  const int port = unused_loopback_port();
  const auto error = bridge_error_of([&] {
    // An ftp URL is refused as InvalidRequest, since only http and https are accepted.
    http::perform(state, request("GET", "ftp://127.0.0.1:" + std::to_string(port) + "/"));
  });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), BridgeErrorKind::InvalidRequest) << error->message();
}

// An answer past the cap is stopped and reported, whether it announces its size (refused before
// its body is read) or streams without one (stopped once the cap is crossed); the connection
// stays usable for the next request.
TEST_F(PerformTest, AnAnswerLargerThanTheCapIsANetworkErrorSayingSo) {
  const std::string megabyte(1024 * 1024, 'x');
  // The smallest whole number of megabytes past the cap: floor(cap / 1 MiB) + 1 megabytes always
  // exceeds it, so with a 10 MiB cap this would be 11.
  const std::size_t over_cap = http::kMaxAnswerBytes / megabyte.size() + 1;
  server_.routes().Get("/announced", [&](const httplib::Request&, httplib::Response& res) {
    std::string body;
    // reserve() grows the string once instead of on every append.
    body.reserve(over_cap * megabyte.size());
    for (std::size_t i = 0; i < over_cap; ++i) body += megabyte;
    res.set_content(body, "application/octet-stream");
  });
  server_.routes().Get("/streamed", [&](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider(
        "application/octet-stream",
        [&, sent = std::size_t{0}](size_t, httplib::DataSink& sink) mutable {
          if (sent++ == over_cap) {
            sink.done();
          } else if (!sink.write(megabyte.data(), megabyte.size())) {
            return false;
          }
          return true;
        });
  });
  server_.routes().Get("/exact", [&](const httplib::Request&, httplib::Response& res) {
    // A body of exactly kMaxAnswerBytes must still be accepted, so the cap is inclusive.
    res.set_content(std::string(http::kMaxAnswerBytes, 'y'), "application/octet-stream");
  });
  server_.start();

  for (const char* path : {"/announced", "/streamed"}) {
    const auto error = bridge_error_of([&] { get(path); });
    ASSERT_TRUE(error) << path;
    EXPECT_EQ(error->kind(), BridgeErrorKind::Network) << path;
    EXPECT_NE(error->message().find("too large"), std::string::npos) << error->message();
  }
  // Exactly at the cap is still an answer.
  EXPECT_EQ(get("/exact").body.size(), http::kMaxAnswerBytes);
}

}  // namespace
}  // namespace quorvel::testing
