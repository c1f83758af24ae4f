/*
 * Implements the shared adapter-test helpers: scripted router answers, a loopback router server
 * that lives for one scope, a loopback listener that resets each connection it accepts, and a
 * bounded wait for a restart to end. ScriptedRouter and ResettingListener take their server or
 * socket in the constructor and give it back in the destructor.
 */
#include "tests/router_test_support/adapter_test_support.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace quorvel::testing {

sim::HttpResponse scripted_answer(std::string content_type, std::string body, int status) {
  sim::HttpResponse response;
  response.status = status;
  response.content_type = std::move(content_type);
  response.body = std::move(body);
  return response;
}

ScriptedRouter::ScriptedRouter(std::vector<sim::Route> routes) {
  sim::RouterFamily family;
  family.routes = std::move(routes);
  server_ = std::make_unique<sim::RouterServer>(sim::RouterServerOptions{}, std::move(family));
  server_->start();
}

ScriptedRouter::~ScriptedRouter() {
  server_->stop();
}

ResettingListener::ResettingListener() {
  // The address is value-initialized, so sin_port stays 0 and the kernel picks a free port;
  // getsockname then reads that port back into the same struct.
  socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(socket_, 8) != 0 ||
      ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("cannot listen on loopback");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] {
    while (true) {
      const int peer = ::accept(socket_, nullptr, nullptr);
      // accept fails once the destructor shuts down and closes the socket, which ends the thread.
      if (peer < 0) return;
      // The request is read before the reset, so the client has already sent it when the
      // connection drops.
      char hello[512];
      (void)::recv(peer, hello, sizeof hello, 0);
      // A zero linger turns the close into a reset.
      const linger reset{1, 0};
      ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      ::close(peer);
    }
  });
}

ResettingListener::~ResettingListener() {
  ::shutdown(socket_, SHUT_RDWR);
  ::close(socket_);
  // The shutdown and close run before join, so the blocked accept returns and join cannot hang.
  thread_.join();
}

void wait_until_restarted(const sim::RouterServer& server) {
  // Polls at most 200 times at 10 ms, about two seconds, and returns quietly if the restart is
  // still running.
  for (int i = 0; i < 200 && server.restarting(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace quorvel::testing
