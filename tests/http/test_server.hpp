#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace quorvel::testing {

// A router stand-in on 127.0.0.1 and an ephemeral port: HTTPS with a fresh self-signed
// certificate, or plain HTTP. Routes are added through `routes()` before `start()`.
class TestServer {
 public:
  enum class Scheme { Http, Https };

  explicit TestServer(Scheme scheme = Scheme::Https);
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  httplib::Server& routes() { return *server_; }
  void start();

  [[nodiscard]] int port() const { return port_; }
  // "https://127.0.0.1:PORT" followed by `path`.
  [[nodiscard]] std::string url(std::string_view path) const;
  // The DER encoding of the certificate an HTTPS server presents; empty for plain HTTP.
  [[nodiscard]] const std::string& certificate_der() const { return certificate_der_; }

 private:
  Scheme scheme_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::thread thread_;
  std::string certificate_der_;
};

// A loopback port that nothing listens on (bound, then released).
int unused_loopback_port();

}  // namespace quorvel::testing
