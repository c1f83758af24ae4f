/*
 * Drives the http_request command through the dispatcher after register_http_commands binds it to
 * an HttpState. The record travels under "req", is decoded and checked, then sent to a local
 * server whose POST /api handler counts hits and echoes back the body and the Content-Type it saw.
 * The tests fix the member order of a successful answer, show that malformed records are refused
 * as bare text before anything is sent, and show that a failure raised inside the bridge returns
 * as the kind-and-message record.
 */
#include <gtest/gtest.h>

#include "host/core/dispatcher.hpp"
#include "host/http/http_bridge.hpp"
#include "tests/http/test_server.hpp"

namespace quorvel::testing {
namespace {

class HttpCommandTest : public ::testing::Test {
 protected:
  // state_ is declared ahead of registry_ and dispatcher_, so it outlives them; commands are
  // registered and routes added before the server starts.
  HttpCommandTest() : pool_(2), dispatcher_(registry_, pool_) {
    http::register_http_commands(registry_, state_);
    server_.routes().Post("/api", [this](const httplib::Request& req, httplib::Response& res) {
      ++hits_;
      res.set_header("X-Seen-Type", req.get_header_value("Content-Type"));
      res.set_content("{\"echo\":\"" + req.body + "\"}", "application/json");
    });
    server_.start();
  }

  Json valid_request() const {
    // The default TestServer speaks TLS with a certificate perform refuses unless
    // acceptInvalidCerts is true, and the lower-case method and header name are accepted as they
    // are.
    return Json{{"method", "post"},
                {"url", server_.url("/api")},
                {"headers", {{"content-type", "application/json"}}},
                {"body", "hi"},
                {"acceptInvalidCerts", true}};
  }

  TestServer server_;
  http::HttpState state_;
  CommandRegistry registry_;
  WorkerPool pool_;
  Dispatcher dispatcher_;
  std::atomic<int> hits_{0};
};

TEST_F(HttpCommandTest, AnswersTheResponseRecordInItsDocumentedShape) {
  Json req = valid_request();
  req["timeoutMs"] = nullptr;     // null is the same as absent
  req["unknownMember"] = "kept";  // unrecognised members are ignored
  const Outcome out = dispatcher_.dispatch("http_request", Json{{"req", req}});
  ASSERT_TRUE(out.ok) << out.payload.dump();

  const Json& value = out.payload;
  std::vector<std::string> members;
  for (const auto& [name, _] : value.items()) members.push_back(name);
  // items() order is compared, so the answer's members must come out as status, headers, body, url
  // in that sequence.
  EXPECT_EQ(members, (std::vector<std::string>{"status", "headers", "body", "url"}));
  EXPECT_EQ(value["status"], 200);
  EXPECT_EQ(value["body"], "{\"echo\":\"hi\"}");
  EXPECT_EQ(value["url"], server_.url("/api"));
  // Answer header names are lower-cased, so the server's X-Seen-Type is read as x-seen-type.
  EXPECT_EQ(value["headers"]["x-seen-type"], "application/json");
}

TEST_F(HttpCommandTest, MalformedRequestRecordsAreRefusedBeforeTheHandler) {
  struct Case {
    const char* name;
    Json args;
    const char* mentions;
  };
  // with() replaces or adds one member of a valid record and without() drops one, so each case
  // breaks exactly one thing.
  const auto with = [this](const char* member, Json value) {
    Json req = valid_request();
    req[member] = std::move(value);
    return Json{{"req", req}};
  };
  const auto without = [this](const char* member) {
    Json req = valid_request();
    req.erase(member);
    return Json{{"req", req}};
  };
  // The cases show that timeoutMs must be a non-negative integer, never a fraction or text, that
  // header values must be text and never null, and that null on a required member counts as
  // missing.
  const Case cases[] = {
      {"no req", Json::object(), "req"},
      {"req is not an object", Json{{"req", "GET /"}}, "req"},
      {"method missing", without("method"), "method"},
      {"url null", with("url", nullptr), "url"},
      {"method not a text", with("method", 5), "method"},
      {"negative timeoutMs", with("timeoutMs", -1), "timeoutMs"},
      {"fractional timeoutMs", with("timeoutMs", 1.5), "timeoutMs"},
      {"timeoutMs as text", with("timeoutMs", "100"), "timeoutMs"},
      {"headers not an object", with("headers", Json::array({"a"})), "headers"},
      {"header value not a text", with("headers", Json{{"x-a", 1}}), "headers"},
      {"header value null", with("headers", Json{{"x-a", nullptr}}), "headers"},
      {"body not a text", with("body", Json{{"a", 1}}), "body"},
      {"acceptInvalidCerts not a boolean", with("acceptInvalidCerts", "yes"), "acceptInvalidCerts"},
  };
  for (const auto& c : cases) {
    const Outcome out = dispatcher_.dispatch("http_request", c.args);
    EXPECT_FALSE(out.ok) << c.name;
    ASSERT_TRUE(out.payload.is_string()) << c.name << ": " << out.payload.dump();
    const std::string text = out.payload.get<std::string>();
    EXPECT_NE(text.find(c.mentions), std::string::npos) << c.name << ": " << text;
    EXPECT_NE(text.find("http_request"), std::string::npos) << c.name << ": " << text;
  }
  // hits_ still at 0 shows that no case reached the server.
  EXPECT_EQ(hits_, 0);
}

TEST_F(HttpCommandTest, BridgeFailuresArriveAsTheErrorRecord) {
  Json req = valid_request();
  // An empty method passes decoding as text, so the bridge itself refuses it, giving an
  // InvalidRequest record instead of a bare-text refusal.
  req["method"] = "";
  const Outcome out = dispatcher_.dispatch("http_request", Json{{"req", req}});
  ASSERT_FALSE(out.ok);
  EXPECT_EQ(out.payload["kind"], "InvalidRequest");
  EXPECT_TRUE(out.payload["message"].get<std::string>().starts_with("bad method: "));
}

}  // namespace
}  // namespace quorvel::testing
