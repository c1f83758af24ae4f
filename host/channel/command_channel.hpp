#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "host/core/dispatcher.hpp"

namespace httplib {
class Server;
}

namespace quorvel {

struct ServedFile {
  std::string content_type;
  std::string body;
};

// Looks a path ("/index.html") up among the console's files.
using FileSource = std::function<std::optional<ServedFile>(std::string_view path)>;

struct ChannelOptions {
  std::string token;       // hex text the caller must present in X-Quorvel-Token
  std::uint16_t port = 0;  // 0 picks an ephemeral port
  // The page's command socket (SocketChannel), named to the page and allowed by its security
  // policy; 0 when there is none and the page keeps to HTTP.
  std::uint16_t socket_port = 0;
};

// The largest request body the channel reads. The biggest legitimate one is the speed test's
// upload sample, which grows to 25,000,000 letters sent through http_request as JSON text; 32 MiB
// takes it with its JSON around it while a hostile or runaway page can no longer make the Host
// buffer hundreds of megabytes.
inline constexpr std::size_t kMaxRequestBody = 32 * 1024 * 1024;

// The loopback HTTP server that carries the interface's commands and serves its files.
class CommandChannel {
 public:
  CommandChannel(const Dispatcher& dispatcher, FileSource files, ChannelOptions options);
  ~CommandChannel();
  CommandChannel(const CommandChannel&) = delete;
  CommandChannel& operator=(const CommandChannel&) = delete;

  // Binds 127.0.0.1 and starts serving on a background thread; throws std::runtime_error when the
  // port cannot be bound.
  void start();
  void stop();

  [[nodiscard]] std::uint16_t port() const { return port_; }
  [[nodiscard]] std::string origin() const;
  // The address a browser opens: the origin with the token in the fragment, which never leaves
  // the browser in a request.
  [[nodiscard]] std::string console_url() const;

 private:
  void install_routes();

  const Dispatcher& dispatcher_;
  FileSource files_;
  ChannelOptions options_;
  std::unique_ptr<httplib::Server> server_;
  std::uint16_t port_ = 0;
  std::jthread thread_;
};

// 32 random bytes as lower-case hex, or QUORVEL_TOKEN when that is set; throws
// std::runtime_error when QUORVEL_TOKEN is set but shorter than 32 characters.
std::string make_channel_token();

// The content security policy sent with every document.
// Compares a presented token with the launch token in constant time.
[[nodiscard]] bool same_secret(std::string_view given, std::string_view expected);

std::string content_security_policy(std::uint16_t socket_port = 0);

}  // namespace quorvel
