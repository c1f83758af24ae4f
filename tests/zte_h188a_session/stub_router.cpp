/*
 * A scripted HTTPS server on a free loopback port. The constructor sets up TLS with a self-signed
 * identity, sends every GET and POST to serve(), and runs the accept loop on its own thread; the
 * destructor stops that loop and joins the thread. serve() logs each request under the mutex and
 * looks up the handler registered for the method plus `_tag`. When there is none it answers 404.
 * script_successful_sign_in registers answers for each step of the sign-in chain, and they share a
 * flag that turns the landing page into the admin shell once the login post arrives.
 */
#include "tests/zte_h188a_session/stub_router.hpp"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

#include "sim/common/tls_identity.hpp"

namespace quorvel::testing {

StubRouter::StubRouter() {
  auto identity = sim::make_self_signed_identity("stub router", "127.0.0.1");
  server_ =
      std::make_unique<httplib::SSLServer>(identity.certificate.get(), identity.private_key.get());
  if (!server_->is_valid()) throw std::runtime_error("stub router: TLS set-up failed");
  // Without it every answer waits out the client's delayed acknowledgement.
  server_->set_tcp_nodelay(true);
  // The ".*" pattern sends every path to serve(), which picks answers by `_tag` only.
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    serve("GET", request, response);
  });
  server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
    serve("POST", request, response);
  });
  // Binds to any free port on loopback; a value of zero or less means the bind failed.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("stub router: cannot bind 127.0.0.1");
  listener_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() is a no-op until the accept loop runs, so a stub destroyed at once would never end.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

StubRouter::~StubRouter() {
  server_->stop();
  if (listener_.joinable()) listener_.join();
}

// Registering the same method and tag again replaces the earlier handler.
void StubRouter::on(const std::string& method, const std::string& tag, Handler handler) {
  std::lock_guard lock(mutex_);
  handlers_[method + " " + tag] = std::move(handler);
}

void StubRouter::on(const std::string& method, const std::string& tag, Answer answer) {
  // The answer is captured by value, so every request gets its own copy of it.
  on(method, tag, [answer](const Request&) { return answer; });
}

std::string StubRouter::address() const {
  return "127.0.0.1:" + std::to_string(port_);
}

std::vector<StubRouter::Request> StubRouter::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<std::string> StubRouter::request_lines() const {
  std::vector<std::string> lines;
  for (const auto& request : requests()) {
    lines.push_back(request.method + " " + (request.tag.empty() ? "/" : request.tag));
  }
  return lines;
}

void StubRouter::serve(const std::string& method, const httplib::Request& request,
                       httplib::Response& response) {
  // The tag stays empty when there is no query or no `_tag`. That matches the "GET " key used for
  // the landing page.
  Request seen{method, request.target, "", request.body, {}};
  const auto query = request.target.find('?');
  if (query != std::string::npos) {
    httplib::Params params;
    httplib::detail::parse_query_text(request.target.substr(query + 1), params);
    if (auto tag = params.find("_tag"); tag != params.end()) seen.tag = tag->second;
  }
  for (const auto& [name, value] : request.headers) seen.headers.emplace(name, value);
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    // Every request is logged, including those later answered with 404.
    requests_.push_back(seen);
    if (auto found = handlers_.find(method + " " + seen.tag); found != handlers_.end()) {
      handler = found->second;
    }
  }
  if (!handler) {
    response.status = 404;
    return;
  }
  // The handler runs after the lock is released, so it can call the stub's locked methods without
  // deadlocking on the non-recursive mutex.
  const Answer answer = handler(seen);
  response.status = answer.status;
  for (const auto& [name, value] : answer.headers) response.set_header(name, value);
  // The response announces a 64-byte body, but the provider fails at once. The server then closes
  // the connection after the headers.
  if (answer.dropConnection) {
    response.set_content_provider(
        64, answer.content_type.c_str(),
        [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    return;
  }
  response.set_content(answer.body, answer.content_type.c_str());
}

void script_successful_sign_in(StubRouter& stub) {
  // The landing page is the login form until the login post succeeds, then the admin shell.
  auto signedIn = std::make_shared<bool>(false);
  stub.on("GET", "", [signedIn](const StubRouter::Request&) {
    // Once signed in, the page has the main navigator and a `_sessionTmpToken` script value;
    // before that it is the login form.
    return *signedIn ? StubRouter::Answer{200,
                                          "<div id=\"mainNavigator\"></div><script>var "
                                          "_sessionTmpToken = \"\\x74\\x6f\\x6b\\x31\";</script>"}
                     : StubRouter::Answer{200, "<input id=\"Frm_Username\">"};
  });
  stub.on("GET", "login_entry",
          StubRouter::Answer{200, R"({"sess_token":"boot-1"})", "application/json"});
  stub.on("GET", "login_token",
          StubRouter::Answer{
              200, R"(<?xml version="1.0"?><ajax_response_xml_root>abc</ajax_response_xml_root>)",
              "text/xml"});
  // The login post flips the flag, so the next GET / returns the admin shell.
  stub.on("POST", "login_entry", [signedIn](const StubRouter::Request&) {
    *signedIn = true;
    return StubRouter::Answer{200, R"({"login_need_refresh":true,"sess_token":"s-2"})",
                              "application/json"};
  });
}

}  // namespace quorvel::testing
