// The shared router server on its own, carrying a made-up router family over real HTTP(S) on
// loopback: the request table, the 404s, the request log, the state endpoint and both kinds of
// restart window.
#include "sim/common/router_server.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace {

using quorvel::sim::HttpRequest;
using quorvel::sim::HttpResponse;
using quorvel::sim::RebootAnswer;
using quorvel::sim::RouterFamily;
using quorvel::sim::RouterServer;
using quorvel::sim::RouterServerOptions;
using namespace std::chrono_literals;

// Shorthand for a plain-text answer, used by every route of the toy router.
HttpResponse text(int status, std::string body) {
  return HttpResponse::plain_text(status, std::move(body));
}

// A throw-away router: a status page that counts its visits and says which boot it is in, a
// restart order, and one page chosen by a query parameter at "/", as many firmwares do.
class ToyRouter {
 public:
  // The two rows at "/" differ only in the value of page. With own_not_found false, not_found
  // stays unset and the server answers unmatched requests itself, as the bare-404 test needs.
  // Every callback captures this, so the ToyRouter must outlive any server built from the family.
  RouterFamily family(bool own_not_found = true) {
    RouterFamily family;
    family.routes = {
        {"GET", "/status", {}, [this](const HttpRequest&) { return status(); }},
        {"POST", "/restart", {}, [this](const HttpRequest& request) { return restart(request); }},
        {"GET", "/", {{"page", "info"}}, [](const HttpRequest&) { return text(200, "info"); }},
        {"GET", "/", {{"page", ""}}, [](const HttpRequest&) { return text(200, "home"); }},
    };
    if (own_not_found) {
      family.not_found = [](const HttpRequest& request) {
        HttpResponse answer = text(404, "no page at " + request.path);
        answer.headers.emplace_back("Server", "toy router");
        return answer;
      };
    }
    // Built by hand under the same lock as the counters, so visits and boots always come from one
    // moment; two status visits before any restart give {"visits":2,"boots":0}.
    family.state_json = [this] {
      std::lock_guard lock(mutex_);
      return "{\"visits\":" + std::to_string(visits_) + ",\"boots\":" + std::to_string(boots_) +
             "}";
    };
    // The server calls this when a boot starts; the restart tests read boots() to see that exactly
    // one boot followed one order.
    family.on_boot = [this] {
      std::lock_guard lock(mutex_);
      ++boots_;
    };
    return family;
  }

  // Must run before the first /restart request, since restart() dereferences server_; Served calls
  // it before start().
  void serve_on(RouterServer& server) { server_ = &server; }

  int boots() {
    std::lock_guard lock(mutex_);
    return boots_;
  }

 private:
  // Counts the visit and names the current boot, so "boot 1" appears only after on_boot has run.
  HttpResponse status() {
    std::lock_guard lock(mutex_);
    ++visits_;
    return text(200, "boot " + std::to_string(boots_));
  }

  // Asks for the restart while holding the router's own lock, as a real family does.
  HttpResponse restart(const HttpRequest& request) {
    std::lock_guard lock(mutex_);
    // mutex_ is held here, so server_->restart() must not run on_boot or state_json on this thread
    // before it returns, or the same mutex would be locked twice.
    server_->restart();
    HttpResponse answer = text(200, "restarting");
    // The note ties this log entry to the order's body, which the log test reads back with
    // note("order").
    answer.log_notes.emplace_back("order", request.body);
    return answer;
  }

  // Guards visits_ and boots_ between the server's callbacks and the test thread.
  std::mutex mutex_;
  int visits_ = 0;
  int boots_ = 0;
  RouterServer* server_ = nullptr;
};

class Client {
 public:
  // The base URL ends in "/", which is dropped before httplib gets it.
  explicit Client(const std::string& base_url) : client_(base_url.substr(0, base_url.size() - 1)) {
    // The server may use TLS with its own certificate, so verification is off; the two-second
    // connect timeout bounds each failed try while a port is closed.
    client_.enable_server_certificate_verification(false);
    client_.set_connection_timeout(2s);
  }
  httplib::Result get(const std::string& target, const httplib::Headers& headers = {}) {
    return client_.Get(target, headers);
  }
  httplib::Result post(const std::string& target, const std::string& body) {
    return client_.Post(target, body, "application/x-www-form-urlencoded");
  }

 private:
  httplib::Client client_;
};

// Members are destroyed in reverse order, so the server goes before the router whose callbacks it
// holds.
struct Served {
  ToyRouter router;
  std::unique_ptr<RouterServer> server;

  explicit Served(RouterServerOptions options = {}, bool own_not_found = true) {
    server = std::make_unique<RouterServer>(std::move(options), router.family(own_not_found));
    // Wired before start() so a restart order finds server_ already set.
    router.serve_on(*server);
    server->start();
  }
  Client client() const { return Client(server->base_url()); }
};

// Polls until `done` holds, at most `limit`; true when it did.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(20ms);
  }
  // One last check after the deadline, so a condition that came true during the final sleep still
  // counts.
  return done();
}

TEST(RouterServer, RoutesByMethodPathAndQueryAndAnswersTheRestWithTheFamilysNotFound) {
  Served served;
  auto client = served.client();
  struct Case {
    const char* method;
    const char* target;
    int status;
    const char* body;
  };
  // A 404 body comes from the family's not_found and names only the path, so "/?page=missing"
  // gives "no page at /".
  const Case cases[] = {
      {"GET", "/status", 200, "boot 0"},
      {"GET", "/status?anything=1", 200, "boot 0"},  // a query the row does not name is ignored
      {"GET", "/?page=info", 200, "info"},
      {"GET", "/?other=1&page=info", 200, "info"},
      {"GET", "/", 200, "home"},        // an absent parameter reads as empty
      {"GET", "/?page=", 200, "home"},  //
      {"GET", "/?page=missing", 404, "no page at /"},
      {"POST", "/status", 404, "no page at /status"},  // the method is part of the row
      {"GET", "/restart", 404, "no page at /restart"},
      {"GET", "/status/", 404, "no page at /status/"},  // paths match exactly
      {"GET", "/nowhere", 404, "no page at /nowhere"},
  };
  for (const auto& c : cases) {
    const auto answer =
        std::string(c.method) == "GET" ? client.get(c.target) : client.post(c.target, "");
    ASSERT_TRUE(answer) << c.method << " " << c.target;
    EXPECT_EQ(answer->status, c.status) << c.method << " " << c.target;
    EXPECT_EQ(answer->body, c.body) << c.method << " " << c.target;
  }
  // The family's not-found answer keeps its own headers, not only its status and body.
  EXPECT_EQ(client.get("/nowhere")->get_header_value("Server"), "toy router");
}

TEST(RouterServer, AnswersABare404WhenTheFamilyHasNoPageOfItsOwn) {
  RouterServerOptions options;
  options.use_tls = false;
  Served served(options, /*own_not_found=*/false);
  // With use_tls off the base URL is plain HTTP on loopback; rfind at position 0 tests for a
  // prefix.
  EXPECT_EQ(served.server->base_url().rfind("http://127.0.0.1:", 0), 0u);
  const auto answer = served.client().get("/nowhere");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 404);
  EXPECT_EQ(answer->body, "Not Found");
  EXPECT_EQ(served.client().get("/status")->status, 200);
}

TEST(RouterServer, LogsEveryRequestInOrderWithHowItWasAnswered) {
  Served served;
  auto client = served.client();
  client.get("/?page=info&x=a%20b", {{"X-Probe", "one"}});
  client.post("/restart", "why=test");
  client.get("/nowhere");

  const auto log = served.server->request_log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].method, "GET");
  EXPECT_EQ(log[0].target, "/?page=info&x=a%20b");
  EXPECT_EQ(log[0].path, "/");
  // Logged query values are decoded, so %20 becomes a space, while target keeps the raw text.
  EXPECT_EQ(log[0].query, (quorvel::sim::FormPairs{{"page", "info"}, {"x", "a b"}}));
  EXPECT_EQ(log[0].header("x-probe"), "one");  // names without regard to case
  EXPECT_EQ(log[0].status, 200);
  EXPECT_EQ(log[1].method, "POST");
  EXPECT_EQ(log[1].body, "why=test");
  EXPECT_EQ(log[1].header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(log[1].note("order"), "why=test");
  EXPECT_EQ(log[2].status, 404);
  EXPECT_FALSE(log[2].note("order"));

  // After the clear, only the next request is logged: one entry.
  served.server->clear_request_log();
  EXPECT_TRUE(served.server->request_log().empty());
  client.get("/status");
  EXPECT_EQ(served.server->request_log().size(), 1u);
  // The count goes on across a clear: benchmarks subtract two readings.
  EXPECT_EQ(served.server->request_count(), 4u);
}

// With capacity 2 and three requests, the oldest entry drops out while request_count still counts
// all three.
TEST(RouterServer, KeepsOnlyTheNewestRequestsBeyondItsCapacity) {
  RouterServerOptions options;
  options.log_capacity = 2;
  Served served(options);
  auto client = served.client();
  for (const char* target : {"/?page=1", "/?page=2", "/?page=3"}) client.get(target);
  const auto log = served.server->request_log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].target, "/?page=2");
  EXPECT_EQ(log[1].target, "/?page=3");
  EXPECT_EQ(served.server->request_count(), 3u);
}

TEST(RouterServer, ServesTheFamilysLiveStateOnTheControlPortAndNotOnTheRoutersOwn) {
  RouterServerOptions options;
  // Port 0 asks for a control port chosen at start and read back through control_port().
  options.control_port = 0;
  Served served(options);
  const auto control = served.server->control_port();
  ASSERT_TRUE(control);
  EXPECT_NE(*control, served.server->port());
  httplib::Client state("127.0.0.1", *control);

  auto before = state.Get("/state");
  ASSERT_TRUE(before);
  EXPECT_EQ(before->body, "{\"visits\":0,\"boots\":0}");
  EXPECT_EQ(before->get_header_value("Cache-Control"), "no-store");
  EXPECT_EQ(before->get_header_value("Content-Type"), "application/json");
  served.client().get("/status");
  served.client().get("/status");
  EXPECT_EQ(state.Get("/state")->body, "{\"visits\":2,\"boots\":0}");
  // The router's own port has no /state row, so the family's not-found answers it; this 404 is the
  // third counted request.
  EXPECT_EQ(served.client().get("/state")->status, 404);
  // The state endpoint is a test's window, not part of the router's traffic.
  EXPECT_EQ(served.server->request_count(), 3u);

  // Stopping closes the control listener too: control_port() becomes empty and a new client gets
  // no answer.
  served.server->stop();
  EXPECT_FALSE(served.server->control_port());
  EXPECT_FALSE(httplib::Client("127.0.0.1", *control).Get("/state"));
}

// /requests serves the log as a JSON array, empty before any traffic, each entry holding method,
// path, body, status and headers.
TEST(RouterServer, ServesItsRequestLogOnTheControlPort) {
  RouterServerOptions options;
  options.control_port = 0;
  Served served(options);
  httplib::Client state("127.0.0.1", *served.server->control_port());
  EXPECT_EQ(state.Get("/requests")->body, "[]");

  served.client().get("/status");
  served.client().post("/status", "a body");  // answered by the family's not-found page
  const auto answer = state.Get("/requests");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->get_header_value("Cache-Control"), "no-store");
  const auto log = nlohmann::json::parse(answer->body);
  ASSERT_EQ(log.size(), 2u) << answer->body;
  EXPECT_EQ(log[0]["method"], "GET");
  EXPECT_EQ(log[0]["path"], "/status");
  EXPECT_EQ(log[0]["body"], "");
  EXPECT_EQ(log[1]["method"], "POST");
  EXPECT_EQ(log[1]["body"], "a body");
  EXPECT_EQ(log[1]["status"], 404);
  EXPECT_TRUE(log[1]["headers"].is_array());
  // Reading the log is no request to the router either.
  EXPECT_EQ(served.server->request_count(), 2u);
}

TEST(RouterServer, WithoutAControlPortThereIsNoStateEndpoint) {
  Served served;
  EXPECT_FALSE(served.server->control_port());
}

// Silence closes the listening port for the downtime, so requests fail at the connection rather
// than getting any answer.
TEST(RouterServerRestart, ASilentRouterClosesItsPortForTheDowntimeAndBootsAgainOnTheSamePort) {
  RouterServerOptions options;
  options.reboot_downtime = 1500ms;
  options.reboot_answer = RebootAnswer::Silence;
  Served served(options);
  const int port = served.server->port();
  auto client = served.client();

  const auto order = client.post("/restart", "now");
  ASSERT_TRUE(order);  // the answer to the order still leaves
  EXPECT_EQ(order->body, "restarting");
  // restarting() is already true once the answer to the order arrives, before the port closes.
  EXPECT_TRUE(served.server->restarting());
  // The close may lag behind the answer, so the test polls for up to the downtime until a
  // connection fails.
  EXPECT_TRUE(eventually([&] { return !client.get("/status"); }, 1500ms))
      << "the port never closed";
  EXPECT_FALSE(served.server->running());
  // Requests sent while the port is closed never reach the server, so the count grows only by the
  // successful poll and the body check that follow: the +2.
  const size_t logged_while_away = served.server->request_count();

  // The window is 1.5 s; 5 s leaves room for the restart plus the client's two-second connect
  // timeouts.
  ASSERT_TRUE(eventually([&] { return static_cast<bool>(client.get("/status")); }, 5000ms))
      << "the router never came back";
  EXPECT_EQ(served.server->port(), port);
  EXPECT_TRUE(served.server->running());
  EXPECT_FALSE(served.server->restarting());
  // The boot ran before the first answer of the new boot.
  EXPECT_EQ(client.get("/status")->body, "boot 1");
  EXPECT_EQ(served.router.boots(), 1);
  // Nothing reached the server while the port was closed.
  EXPECT_EQ(served.server->request_count(), logged_while_away + 2);
}

// In ServiceUnavailable mode the port stays open, and every request, routed or not, gets 503 until
// the new boot.
TEST(RouterServerRestart, AnUnavailableRouterAnswers503ForTheDowntimeThenServesTheNewBoot) {
  RouterServerOptions options;
  options.reboot_downtime = 1500ms;
  options.reboot_answer = RebootAnswer::ServiceUnavailable;
  Served served(options);
  auto client = served.client();

  ASSERT_EQ(client.post("/restart", "now")->body, "restarting");
  const auto during = client.get("/status");
  ASSERT_TRUE(during);
  EXPECT_EQ(during->status, 503);
  EXPECT_EQ(client.get("/nowhere")->status, 503);
  EXPECT_TRUE(served.server->running());
  // A second order during the window is part of the same restart.
  EXPECT_EQ(client.post("/restart", "again")->status, 503);

  ASSERT_TRUE(eventually([&] { return client.get("/status")->status == 200; }, 5000ms));
  EXPECT_EQ(client.get("/status")->body, "boot 1");
  EXPECT_EQ(served.router.boots(), 1);
  const auto log = served.server->request_log();
  // The order, the 503 status try, the 503 miss and the second order are logged before polling
  // starts, so there are at least four entries.
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[1].status, 503);  // the console's tries during the window stay visible
  EXPECT_EQ(log[1].target, "/status");
}

// Default options have no downtime, but the boot still runs apart from the answer, so the test
// waits for boots() to reach 1 instead of checking at once.
TEST(RouterServerRestart, WithoutDowntimeTheRouterBootsAgainAtOnce) {
  Served served;
  auto client = served.client();
  ASSERT_EQ(client.post("/restart", "now")->status, 200);
  ASSERT_TRUE(eventually([&] { return served.router.boots() == 1; }, 2000ms));
  EXPECT_EQ(client.get("/status")->body, "boot 1");
}

// Both reboot answers with a 60 s window: stop() must cut the wait short, leave no boot run and
// leave the port closed.
TEST(RouterServerRestart, StoppingDuringTheDowntimeLeavesTheRouterDownForGood) {
  for (const auto answer : {RebootAnswer::Silence, RebootAnswer::ServiceUnavailable}) {
    RouterServerOptions options;
    options.reboot_downtime = 60s;
    options.reboot_answer = answer;
    Served served(options);
    ASSERT_EQ(served.client().post("/restart", "now")->status, 200);
    served.server->stop();  // ends the window's wait; a hang here is the fault
    EXPECT_FALSE(served.server->running());
    EXPECT_FALSE(served.server->restarting());
    EXPECT_EQ(served.router.boots(), 0);
    EXPECT_FALSE(served.client().get("/status"));
  }
}

// The constructor checks the bind address: a non-loopback one throws invalid_argument naming the
// server, unless allow_non_loopback is set.
TEST(RouterServer, RefusesToListenOutsideLoopbackUnlessAllowed) {
  ToyRouter router;
  RouterServerOptions options;
  options.name = "toy simulator";
  options.bind_address = "192.168.1.1";
  try {
    RouterServer server(options, router.family());
    ADD_FAILURE() << "a non-loopback address was accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), "toy simulator: 192.168.1.1 is not a loopback address");
  }
  options.allow_non_loopback = true;
  EXPECT_NO_THROW(RouterServer(options, router.family()));  // not started: no packet is sent
}

// A second start() throws logic_error, and a server asked for a port another server already holds
// fails its start with runtime_error.
TEST(RouterServer, StartsOnceAndSaysWhyItCannotListen) {
  Served served;
  EXPECT_THROW(served.server->start(), std::logic_error);
  RouterServerOptions taken;
  taken.port = served.server->port();
  ToyRouter other;
  RouterServer second(taken, other.family());
  EXPECT_THROW(second.start(), std::runtime_error);
}

}  // namespace
