#include "tests/router_registry/landing_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "tests/http/self_signed_cert.hpp"

namespace quorvel::testing {
namespace {

// A TCP socket bound to address:port (0: any), or a runtime_error naming why not.
int bound_socket(const std::string& address, int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1) {
    ::close(fd);
    throw std::runtime_error("not an IPv4 address: " + address);
  }
  if (::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof(where)) != 0) {
    ::close(fd);
    throw std::runtime_error("cannot bind " + address + ":" + std::to_string(port));
  }
  return fd;
}

int port_of(int fd) {
  sockaddr_in where{};
  socklen_t length = sizeof(where);
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&where), &length) != 0) {
    throw std::runtime_error("getsockname failed");
  }
  return ntohs(where.sin_port);
}

}  // namespace

LandingServer::LandingServer(Scheme scheme, const std::string& address, Pages pages, int port)
    : scheme_(scheme), address_(address) {
  // A client that gave up before the answer makes the write hit a closed socket.
  signal(SIGPIPE, SIG_IGN);
  if (scheme == Scheme::Https) {
    const SelfSignedCert identity = make_self_signed_cert();
    server_ = std::make_unique<httplib::SSLServer>(identity.cert.get(), identity.key.get());
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  if (!server_->is_valid()) throw std::runtime_error("landing server cannot be set up");
  // One request per connection: the client keeps its connections for the life of the test, and
  // a kept-alive one would hold up stop() for the server's whole keep-alive wait.
  server_->set_keep_alive_max_count(1);

  server_->Get(".*", [this, pages = std::move(pages)](const httplib::Request& request,
                                                      httplib::Response& response) {
    {
      const std::lock_guard lock(mutex_);
      requested_.push_back(request.path);
    }
    const auto page = pages.find(request.path);
    if (page == pages.end()) {
      response.status = 404;
      return;
    }
    response.set_content(page->second, "text/html");
  });

  if (port == 0) {
    port_ = server_->bind_to_any_port(address);
  } else if (server_->bind_to_port(address, port)) {
    port_ = port;
  }
  if (port_ <= 0) {
    throw std::runtime_error("landing server cannot bind " + address + ":" + std::to_string(port));
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() does nothing to a server that is not running yet.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LandingServer::~LandingServer() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string LandingServer::origin() const {
  return std::string(scheme_ == Scheme::Https ? "https" : "http") + "://" + address_ + ":" +
         std::to_string(port_);
}

std::vector<std::string> LandingServer::requested_paths() const {
  const std::lock_guard lock(mutex_);
  return requested_;
}

SilentPort::SilentPort(const std::string& address) : fd_(bound_socket(address, 0)) {
  if (::listen(fd_, 8) != 0) {
    ::close(fd_);
    throw std::runtime_error("listen failed on " + address);
  }
  port_ = port_of(fd_);
}

SilentPort::~SilentPort() {
  ::close(fd_);
}

int unused_port(const std::string& address) {
  const int fd = bound_socket(address, 0);
  const int port = port_of(fd);
  ::close(fd);
  return port;
}

}  // namespace quorvel::testing
