#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "host/channel/host_events.hpp"
#include "host/core/dispatcher.hpp"

namespace quorvel {

struct SocketChannelOptions {
  std::string token;
  // The page origin allowed to connect ("http://127.0.0.1:PORT"); a browser always sends one.
  std::function<std::string()> allowed_origin;
  // The largest message a page may send: the speed test's upload (up to 25 MB) is the largest,
  // and the HTTP channel takes bodies up to the same size.
  std::size_t max_message_bytes = 32 * 1024 * 1024;
  // Whose events every signed-in page is sent, as text messages without an id; none sends none.
  HostEvents* events = &host_events();
  // How long a send may wait for a page that does not read; such a page is disconnected (it
  // reconnects and reads again) rather than holding up the events and answers of the others.
  int send_timeout_seconds = 10;
};

// The page's own command channel: one WebSocket on loopback over which the page sends every
// command with an id and gets each answer when it is ready, in any order. A browser opens only
// about six HTTP connections per host, so over plain HTTP a storage write or a cancel waited
// behind router calls to a router that does not answer; here nothing waits for anything else.
//
// The socket listens on its own loopback port: the HTTP server library the channel is built on
// cannot hand over a connection for an upgrade. The first message must carry the launch token;
// the Host header must name this port (DNS rebinding) and a browser's Origin the console's page.
//
// The Host also speaks first on it: every event published on the options' HostEvents (a stored
// key that changed) goes to every signed-in page, the page that caused it included, as a message
// with no id, e.g. {"event":"store_changed","key":"brivane:audit-log"}.
class SocketChannel {
 public:
  SocketChannel(const Dispatcher& dispatcher, SocketChannelOptions options);
  ~SocketChannel();
  SocketChannel(const SocketChannel&) = delete;
  SocketChannel& operator=(const SocketChannel&) = delete;

  // Listens on 127.0.0.1 on an ephemeral port. Throws std::runtime_error when it cannot.
  void start();
  // Closes every connection and waits for their commands to finish.
  void stop();
  [[nodiscard]] std::uint16_t port() const { return port_; }

  // Sends the event to every signed-in page.
  void broadcast(const Json& event);

 private:
  class Connection;

  void accept_loop(const std::stop_token& stop);

  const Dispatcher& dispatcher_;
  SocketChannelOptions options_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::mutex mutex_;  // guards connections_
  std::list<std::shared_ptr<Connection>> connections_;
  std::jthread acceptor_;
  std::uint64_t subscription_ = 0;
};

// The value of Sec-WebSocket-Accept for a client's Sec-WebSocket-Key.
[[nodiscard]] std::string websocket_accept_value(std::string_view key);

}  // namespace quorvel
