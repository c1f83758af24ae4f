#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace quorvel::testing {

// A scripted HTTPS server on loopback for the answers a well-behaved simulator never gives
// (malformed JSON, odd statuses, a chosen salt). Each answer is picked by method and `_tag`
// ("" for the landing page "/").
class StubRouter {
 public:
  struct Request {
    std::string method;
    std::string target;
    std::string tag;
    std::string body;
    std::multimap<std::string, std::string> headers;
  };
  struct Answer {
    Answer(int status = 200, std::string body = {}, std::string content_type = "text/html")
        : status(status), body(std::move(body)), content_type(std::move(content_type)) {}
    int status;
    std::string body;
    std::string content_type;
    std::vector<std::pair<std::string, std::string>> headers;
    // Announce a body and close the connection instead: a transport failure for the client.
    bool dropConnection = false;
  };
  using Handler = std::function<Answer(const Request&)>;

  StubRouter();
  ~StubRouter();
  StubRouter(const StubRouter&) = delete;
  StubRouter& operator=(const StubRouter&) = delete;

  void on(const std::string& method, const std::string& tag, Handler handler);
  void on(const std::string& method, const std::string& tag, Answer answer);

  // "127.0.0.1:PORT"
  [[nodiscard]] std::string address() const;
  [[nodiscard]] std::vector<Request> requests() const;
  // "GET /", "POST login_entry", … in the order received.
  [[nodiscard]] std::vector<std::string> request_lines() const;

 private:
  void serve(const std::string& method, const httplib::Request& request,
             httplib::Response& response);

  std::unique_ptr<httplib::SSLServer> server_;
  std::thread listener_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Handler> handlers_;
  std::vector<Request> requests_;
};

// An answer set that lets the sign-in chain succeed with salt "abc"; tests override single steps.
void script_successful_sign_in(StubRouter& stub);

}  // namespace quorvel::testing
