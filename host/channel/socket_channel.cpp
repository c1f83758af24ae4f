/*
 * Serves a WebSocket on an ephemeral loopback port that carries page commands and Host events. An
 * acceptor thread polls the listening socket and wraps each accepted socket in a Connection kept
 * in a list under mutex_. Each Connection's detached reader thread runs the handshake, then token
 * sign-in, then reads masked text messages, dispatching each command on its own detached thread
 * and answering with the request's id. Events published on the options' HostEvents are broadcast
 * to signed-in connections. stop unsubscribes, ends the acceptor, shuts every connection down and
 * waits until each reports finished before closing the listener.
 */
#include "host/channel/socket_channel.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "host/channel/command_channel.hpp"
#include "host/core/ascii.hpp"
#include "host/core/log.hpp"

namespace quorvel {
namespace {

// The check runs before each recv, so the text can pass the cap by up to one chunk before it is
// refused: at 8192 bytes with no blank line another read is allowed, reaching at most 9216 bytes.
constexpr std::size_t kMaxHandshakeBytes = 8 * 1024;
constexpr int kSignInSeconds = 5;  // for the handshake and the token message
constexpr std::string_view kWebSocketGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

enum Opcode : std::uint8_t {
  kContinuation = 0x0,
  kText = 0x1,
  kBinary = 0x2,
  kClose = 0x8,
  kPing = 0x9,
  kPong = 0xA
};

// Close codes of RFC 6455.
constexpr std::uint16_t kProtocolError = 1002;
constexpr std::uint16_t kUnsupportedData = 1003;
constexpr std::uint16_t kPolicyViolation = 1008;
constexpr std::uint16_t kMessageTooBig = 1009;

// With SO_RCVTIMEO set, a recv that waits too long fails like an error, and callers treat it as a
// closed peer. Zero seconds turns the limit off.
void set_receive_timeout(int fd, int seconds) {
  timeval limit{seconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

// recv may return fewer bytes than asked, so it loops. On close, error or timeout it returns false
// with the buffer only partly filled.
bool receive_exactly(int fd, void* buffer, std::size_t size) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  while (size > 0) {
    const ssize_t got = ::recv(fd, bytes, size, 0);
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising SIGPIPE. A
// send that times out under SO_SNDTIMEO also ends the loop with false.
bool send_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

struct Handshake {
  std::string request_line;
  std::map<std::string, std::string> headers;  // names lower-cased
};

std::optional<Handshake> read_handshake(int fd) {
  std::string text;
  char chunk[1024];
  while (text.find("\r\n\r\n") == std::string::npos) {
    if (text.size() > kMaxHandshakeBytes) return std::nullopt;
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
    if (got <= 0) return std::nullopt;
    text.append(chunk, static_cast<std::size_t>(got));
  }
  Handshake handshake;
  // The view stops before the blank line, so the last header has no CRLF of its own: find returns
  // npos there, substr takes the whole line and the loop ends after storing it.
  std::string_view rest(text.data(), text.find("\r\n\r\n"));
  std::size_t end = rest.find("\r\n");
  handshake.request_line = std::string(rest.substr(0, end));
  while (end != std::string_view::npos) {
    rest.remove_prefix(end + 2);
    end = rest.find("\r\n");
    const std::string_view line = rest.substr(0, end);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    handshake.headers[lower_ascii(trim(line.substr(0, colon)))] =
        std::string(trim(line.substr(colon + 1)));
  }
  return handshake;
}

std::string header(const Handshake& handshake, const std::string& name) {
  const auto found = handshake.headers.find(name);
  return found == handshake.headers.end() ? std::string() : found->second;
}

// Frames sent to the page are unmasked, have FIN set and hold the whole payload. For example, a
// 300-byte text payload starts 0x81, 126, 0x01, 0x2C; 126 and 127 announce a 16-bit or 64-bit
// big-endian length.
std::string frame(std::uint8_t opcode, std::string_view payload) {
  std::string out;
  out.push_back(static_cast<char>(0x80 | opcode));
  if (payload.size() < 126) {
    out.push_back(static_cast<char>(payload.size()));
  } else if (payload.size() <= 0xFFFF) {
    out.push_back(static_cast<char>(126));
    out.push_back(static_cast<char>((payload.size() >> 8) & 0xFF));
    out.push_back(static_cast<char>(payload.size() & 0xFF));
  } else {
    out.push_back(static_cast<char>(127));
    for (int shift = 56; shift >= 0; shift -= 8) {
      out.push_back(
          static_cast<char>((static_cast<std::uint64_t>(payload.size()) >> shift) & 0xFF));
    }
  }
  out.append(payload);
  return out;
}

// Big-endian two-byte code, e.g. 1008 becomes 0x03 0xF0.
std::string close_payload(std::uint16_t code) {
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

}  // namespace

// Per RFC 6455: the key with the fixed GUID appended is SHA-1 hashed and base64 encoded. The
// buffer holds 4*((20+2)/3)+1 = 29 bytes; EVP_EncodeBlock writes 28 characters plus a NUL and
// returns 28.
std::string websocket_accept_value(std::string_view key) {
  const std::string joined = std::string(key) + std::string(kWebSocketGuid);
  std::array<unsigned char, SHA_DIGEST_LENGTH> digest{};
  SHA1(reinterpret_cast<const unsigned char*>(joined.data()), joined.size(), digest.data());
  std::array<unsigned char, 4 * ((SHA_DIGEST_LENGTH + 2) / 3) + 1> encoded{};
  const int length = EVP_EncodeBlock(encoded.data(), digest.data(), SHA_DIGEST_LENGTH);
  return std::string(reinterpret_cast<const char*>(encoded.data()),
                     static_cast<std::size_t>(length));
}

// One page's socket: its reader thread and the commands in flight on it.
class SocketChannel::Connection : public std::enable_shared_from_this<Connection> {
 public:
  // dispatcher_ and options_ refer into the SocketChannel, whose stop waits for finished() on
  // every connection it still lists.
  Connection(int fd, const Dispatcher& dispatcher, const SocketChannelOptions& options,
             std::uint16_t port)
      : fd_(fd), dispatcher_(dispatcher), options_(options), port_(port) {}
  ~Connection() { close_socket(); }

  // The reader and the commands each hold the connection, so it lives until the last of them.
  void start() {
    // The detached thread's shared_ptr keeps the connection alive while serve runs.
    std::thread([self = shared_from_this()] { self->serve(); }).detach();
  }

  // Unblocks the reader; the commands in flight finish and their answers are dropped.
  void shut_down() {
    // socket_mutex_ stops the descriptor from being closed and its number reused between the check
    // and shutdown. Shutdown wakes a reader blocked in recv.
    std::lock_guard lock(socket_mutex_);
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
  }

  [[nodiscard]] bool finished() const { return finished_; }
  [[nodiscard]] bool signed_in() const { return signed_in_; }

  void send_event(std::string_view text) { send_frame(kText, text); }

 private:
  // Shutting down before the wait makes the in-flight commands' sends fail at once, so their
  // answers are dropped rather than blocking. The wait still lets each thread finish its dispatch
  // and decrement in_flight_.
  void serve() {
    if (accept_handshake() && sign_in()) read_messages();
    shut_down();
    // Commands in flight hold this connection; wait for them before it is let go.
    {
      std::unique_lock lock(commands_mutex_);
      commands_done_.wait(lock, [&] { return in_flight_ == 0; });
    }
    // Closed now, not when the last holder lets go: a page still sending into a socket nobody
    // reads would otherwise wait until the channel stops.
    close_socket();
    // Set last, so stop and the acceptor's pruning only let go once the socket is closed and no
    // command is running.
    finished_ = true;
  }

  void close_socket() {
    std::lock_guard lock(socket_mutex_);
    // An event may be on its way from another thread; the number must not be reused under it.
    std::lock_guard sending(send_mutex_);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  // Checks run in order: a GET request line, an exact Host match, the Origin, then the upgrade
  // headers. A refusal is a bare status line with no body. The receive timeout frees the reader
  // from a client that goes silent.
  bool accept_handshake() {
    set_receive_timeout(fd_, kSignInSeconds);
    const auto handshake = read_handshake(fd_);
    const auto refuse = [&](std::string_view status) {
      (void)send_all(fd_, "HTTP/1.1 " + std::string(status) + "\r\nConnection: close\r\n\r\n");
      return false;
    };
    if (!handshake || !handshake->request_line.starts_with("GET ")) {
      return refuse("400 Bad Request");
    }
    // A page on another origin that resolves its name to 127.0.0.1 still sends its own Host.
    if (header(*handshake, "host") != "127.0.0.1:" + std::to_string(port_)) {
      return refuse("403 Forbidden");
    }
    const std::string origin = header(*handshake, "origin");
    // A missing Origin is accepted. allowed_origin is called at each handshake, not cached.
    if (!origin.empty() && options_.allowed_origin && origin != options_.allowed_origin()) {
      return refuse("403 Forbidden");
    }
    const std::string key = header(*handshake, "sec-websocket-key");
    if (lower_ascii(header(*handshake, "upgrade")) != "websocket" || key.empty() ||
        header(*handshake, "sec-websocket-version") != "13") {
      return refuse("400 Bad Request");
    }
    return send_all(fd_,
                    "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                    "Connection: Upgrade\r\nSec-WebSocket-Accept: " +
                        websocket_accept_value(key) + "\r\n\r\n");
  }

  // Anything but a JSON object with a string "token" yields an empty given token. A mismatch sends
  // close 1008, and serve then shuts the connection.
  bool sign_in() {
    const auto message = read_message();
    if (!message) return false;
    const Json parsed = Json::parse(*message, nullptr, false);
    const std::string given =
        parsed.is_object() && parsed.contains("token") && parsed["token"].is_string()
            ? parsed["token"].get<std::string>()
            : std::string();
    if (!same_secret(given, options_.token)) {
      send_frame(kClose, close_payload(kPolicyViolation));
      return false;
    }
    // Clears the receive limit so an idle signed-in page stays connected. The send limit makes a
    // page that stops reading block a sender for at most send_timeout_seconds; send_frame then
    // shuts the connection down.
    set_receive_timeout(fd_, 0);
    timeval limit{options_.send_timeout_seconds, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    send_frame(kText, R"({"ready":true})");
    // Events start after "ready", which the page waits for before it reads anything else.
    signed_in_ = true;
    return true;
  }

  // A malformed request is answered without an id and the connection stays open. The loop ends
  // only when read_message returns nothing.
  void read_messages() {
    while (auto message = read_message()) {
      Json request = Json::parse(*message, nullptr, false);
      if (!request.is_object() || !request.contains("id") || !request.contains("command") ||
          !request["command"].is_string()) {
        send_frame(kText,
                   Json{{"ok", false}, {"error", "a command needs an id and a name"}}.dump());
        continue;
      }
      log::debug("socket invoke " + request["command"].get<std::string>());
      run(std::move(request));
    }
  }

  // Each command runs on a thread of its own, so a slow router never holds a storage write.
  void run(Json request) {
    {
      std::lock_guard lock(commands_mutex_);
      ++in_flight_;
    }
    // The answer carries the request's id, so the page can match answers that arrive in any order.
    // The "replace" error handler keeps invalid UTF-8 from throwing during dump. The decrement and
    // notify happen under commands_mutex_, which serve's wait relies on.
    std::thread([self = shared_from_this(), request = std::move(request)] {
      const Json args = request.contains("args") ? request["args"] : Json::object();
      Json answer =
          self->dispatcher_.dispatch(request["command"].get<std::string>(), args).envelope();
      answer["id"] = request["id"];
      self->send_frame(kText, answer.dump(-1, ' ', false, Json::error_handler_t::replace));
      std::lock_guard lock(self->commands_mutex_);
      if (--self->in_flight_ == 0) self->commands_done_.notify_all();
    }).detach();
  }

  // The next whole text message, answering pings on the way; none when the page closed, broke
  // the protocol or sent more than the limit.
  std::optional<std::string> read_message() {
    // Collects the payloads of fragmented text frames until one has FIN set.
    std::string message;
    while (true) {
      std::uint8_t head[2];
      if (!receive_exactly(fd_, head, 2)) return std::nullopt;
      const bool final = (head[0] & 0x80) != 0;
      const auto opcode = static_cast<std::uint8_t>(head[0] & 0x0F);
      const bool masked = (head[1] & 0x80) != 0;
      // Lengths 126 and 127 are markers for a 16-bit or 64-bit length that follows.
      std::uint64_t length = head[1] & 0x7F;
      if (length == 126) {
        std::uint8_t extended[2];
        if (!receive_exactly(fd_, extended, 2)) return std::nullopt;
        length = (std::uint64_t{extended[0]} << 8) | extended[1];
      } else if (length == 127) {
        std::uint8_t extended[8];
        if (!receive_exactly(fd_, extended, 8)) return std::nullopt;
        length = 0;
        for (std::uint8_t byte : extended) length = (length << 8) | byte;
      }
      // Every frame from a page is masked; an unmasked one is not from a browser's socket.
      if (!masked) {
        send_frame(kClose, close_payload(kProtocolError));
        return std::nullopt;
      }
      // The first test comes first so the sum below cannot overflow on a huge 64-bit length. With
      // a 32 MiB cap, a 3 MiB frame after 30 MiB already gathered gives 33 MiB and is refused with
      // 1009.
      if (length > options_.max_message_bytes ||
          message.size() + length > options_.max_message_bytes) {
        send_frame(kClose, close_payload(kMessageTooBig));
        return std::nullopt;
      }
      std::uint8_t mask[4];
      if (!receive_exactly(fd_, mask, 4)) return std::nullopt;
      // Allocated only after the length passed the cap.
      std::string payload(static_cast<std::size_t>(length), '\0');
      if (length > 0 && !receive_exactly(fd_, payload.data(), payload.size())) return std::nullopt;
      // Each payload byte is XORed with mask byte i mod 4.
      for (std::size_t i = 0; i < payload.size(); ++i) payload[i] ^= static_cast<char>(mask[i % 4]);

      // Ping and pong may arrive between fragments without disturbing the partial message. A close
      // is answered with its first two bytes, the code, or an empty payload if it had none.
      switch (opcode) {
        case kPing:
          send_frame(kPong, payload);
          continue;
        case kPong:
          continue;
        case kClose:
          send_frame(kClose, payload.substr(0, 2));
          return std::nullopt;
        case kBinary:
          send_frame(kClose, close_payload(kUnsupportedData));
          return std::nullopt;
        case kText:
        // Both kinds append to the message; the FIN bit decides when it is complete.
        case kContinuation:
          message += payload;
          if (final) return message;
          continue;
        default:
          send_frame(kClose, close_payload(kProtocolError));
          return std::nullopt;
      }
    }
  }

  // The frame is built outside the lock. send_mutex_ keeps whole frames from command threads and
  // events from interleaving, and the fd check under it pairs with close_socket.
  void send_frame(std::uint8_t opcode, std::string_view payload) {
    const std::string bytes = frame(opcode, payload);
    bool sent = true;
    {
      std::lock_guard lock(send_mutex_);
      if (fd_ >= 0) sent = send_all(fd_, bytes);
    }
    // A frame cut short leaves the stream unreadable: end the connection, the page opens another.
    if (!sent) shut_down();
  }

  std::atomic<int> fd_;
  const Dispatcher& dispatcher_;
  const SocketChannelOptions& options_;
  std::uint16_t port_;
  std::mutex socket_mutex_;  // guards closing fd_ against shutting it down
  std::mutex send_mutex_;
  std::mutex commands_mutex_;
  std::condition_variable commands_done_;
  // Guarded by commands_mutex_.
  int in_flight_ = 0;
  std::atomic<bool> finished_{false};
  std::atomic<bool> signed_in_{false};
};

SocketChannel::SocketChannel(const Dispatcher& dispatcher, SocketChannelOptions options)
    : dispatcher_(dispatcher), options_(std::move(options)) {}

SocketChannel::~SocketChannel() {
  stop();
}

void SocketChannel::start() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) throw std::runtime_error("cannot open the command socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks for an ephemeral port; getsockname then reads the one chosen.
  address.sin_port = 0;
  socklen_t size = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ::close(listener_);
    listener_ = -1;
    throw std::runtime_error("cannot listen for the command socket on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  if (options_.events) {
    // The listener runs on the publisher's thread while HostEvents holds its lock.
    subscription_ = options_.events->subscribe([this](const Json& event) { broadcast(event); });
  }
  acceptor_ = std::jthread([this](std::stop_token stop) { accept_loop(stop); });
  log::info("command socket on 127.0.0.1:" + std::to_string(port_));
}

void SocketChannel::accept_loop(const std::stop_token& stop) {
  while (!stop.stop_requested()) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 200 ms poll timeout bounds how long a stop request goes unnoticed.
    if (::poll(&waiting, 1, 200) <= 0) continue;
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    const int on = 1;
    // Answers are small; without this each one waits for the page's delayed acknowledgement.
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    auto connection = std::make_shared<Connection>(fd, dispatcher_, options_, port_);
    std::lock_guard lock(mutex_);
    // Finished connections are dropped only here, when a new socket is accepted.
    connections_.remove_if([](const auto& c) { return c->finished(); });
    connections_.push_back(connection);
    connection->start();
  }
}

// The list is copied under mutex_ and sent to outside it, so a slow page delays only the
// publisher, at most send_timeout_seconds per page, not accepting.
void SocketChannel::broadcast(const Json& event) {
  const std::string text = event.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::vector<std::shared_ptr<Connection>> open;
  {
    std::lock_guard lock(mutex_);
    for (const auto& connection : connections_) {
      if (connection->signed_in() && !connection->finished()) open.push_back(connection);
    }
  }
  for (const auto& connection : open) connection->send_event(text);
}

// Unsubscribing first means no broadcast runs once stop continues. The acceptor then stops so no
// connection joins the list after the swap. A second call finds nothing left to do.
void SocketChannel::stop() {
  if (subscription_ != 0) {
    options_.events->unsubscribe(subscription_);
    subscription_ = 0;
  }
  if (acceptor_.joinable()) {
    acceptor_.request_stop();
    acceptor_.join();
  }
  std::list<std::shared_ptr<Connection>> open;
  {
    std::lock_guard lock(mutex_);
    open.swap(connections_);
  }
  // Shutting every connection first lets them wind down in parallel before the waits.
  for (auto& connection : open) connection->shut_down();
  // Each reader ends once its commands have answered; nothing may outlive the dispatcher.
  for (auto& connection : open) {
    while (!connection->finished()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (listener_ >= 0) {
    ::close(listener_);
    listener_ = -1;
  }
}

}  // namespace quorvel
