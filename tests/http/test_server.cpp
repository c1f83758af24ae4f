#include "tests/http/test_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "tests/http/self_signed_cert.hpp"

namespace quorvel::testing {

TestServer::TestServer(Scheme scheme) : scheme_(scheme) {
  // A handler that answers after the client gave up writes to a closed socket.
  signal(SIGPIPE, SIG_IGN);
  if (scheme == Scheme::Https) {
    const SelfSignedCert identity = make_self_signed_cert();
    unsigned char* der = nullptr;
    const int length = i2d_X509(identity.cert.get(), &der);
    if (length <= 0) throw std::runtime_error("the test certificate cannot be encoded");
    certificate_der_.assign(reinterpret_cast<const char*>(der), static_cast<std::size_t>(length));
    OPENSSL_free(der);
    // The server takes its own references to the certificate and key.
    server_ = std::make_unique<httplib::SSLServer>(identity.cert.get(), identity.key.get());
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  if (!server_->is_valid()) throw std::runtime_error("test server cannot be set up");
  // httplib closes a kept-alive connection after 5 requests by default; routers do not.
  server_->set_keep_alive_max_count(100000);
  // Without it every answer's body waits some 40 ms for the client's delayed acknowledgement.
  server_->set_tcp_nodelay(true);
}

TestServer::~TestServer() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void TestServer::start() {
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("test server cannot bind 127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() does nothing to a server that is not running yet, which would leave the destructor
  // waiting for ever on a test that sent nothing.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string TestServer::url(std::string_view path) const {
  return std::string(scheme_ == Scheme::Https ? "https" : "http") +
         "://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int unused_loopback_port() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                     ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  ::close(fd);
  if (!bound) throw std::runtime_error("no free loopback port");
  return ntohs(address.sin_port);
}

}  // namespace quorvel::testing
