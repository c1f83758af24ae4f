/*
 * Plays the browser end of a WebSocket connection to a local test server over a blocking TCP
 * socket. The constructor connects, then open sends the upgrade request and reads the response
 * head, and only then do send_text and receive trade frames. Every frame read goes through
 * exactly, so a receive timeout ends a read just as a closed connection does.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace quorvel::testing {

// A page's side of the socket, as a browser speaks it: masked frames, text messages.
class PageSocket {
 public:
  explicit PageSocket(std::uint16_t port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // A failed connect is only recorded here; the object stays usable, and its later reads return
    // nothing.
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    timeval limit{10, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  }
  ~PageSocket() { ::close(fd_); }

  // Sends the opening handshake and answers the server's status line.
  std::string open(const std::string& host, const std::string& origin) {
    std::string request = "GET / HTTP/1.1\r\nHost: " + host +
                          "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                          "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                          "Sec-WebSocket-Version: 13\r\n";
    if (!origin.empty()) request += "Origin: " + origin + "\r\n";
    request += "\r\n";
    (void)::send(fd_, request.data(), request.size(), MSG_NOSIGNAL);
    std::string head;
    char c;
    while (head.find("\r\n\r\n") == std::string::npos && ::recv(fd_, &c, 1, 0) == 1) head += c;
    return head;
  }

  void send_text(const std::string& text, std::uint8_t opcode = 0x1) {
    std::string bytes;
    bytes.push_back(static_cast<char>(0x80 | opcode));
    // Client frames must be masked, so the mask bit rides on the length byte. The 16-bit length
    // form is never used: 126 bytes or more take the 64-bit form, high byte first.
    if (text.size() < 126) {
      bytes.push_back(static_cast<char>(0x80 | text.size()));
    } else {
      bytes.push_back(static_cast<char>(0x80 | 127));
      for (int shift = 56; shift >= 0; shift -= 8) {
        bytes.push_back(
            static_cast<char>((static_cast<std::uint64_t>(text.size()) >> shift) & 0xFF));
      }
    }
    const char mask[4] = {0x12, 0x34, 0x56, 0x78};
    bytes.append(mask, 4);
    for (std::size_t i = 0; i < text.size(); ++i)
      bytes.push_back(static_cast<char>(text[i] ^ mask[i % 4]));
    (void)::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }

  // The next frame: its opcode and payload; none when the connection ended.
  std::optional<std::pair<int, std::string>> receive() {
    unsigned char head[2];
    if (!exactly(head, 2)) return std::nullopt;
    // The mask bit is dropped with & 0x7F and nothing is unmasked, so server frames are taken as
    // unmasked.
    std::uint64_t length = head[1] & 0x7F;
    if (length == 126) {
      unsigned char extended[2];
      if (!exactly(extended, 2)) return std::nullopt;
      length = (extended[0] << 8) | extended[1];
    } else if (length == 127) {
      unsigned char extended[8];
      if (!exactly(extended, 8)) return std::nullopt;
      length = 0;
      for (unsigned char b : extended) length = (length << 8) | b;
    }
    std::string payload(length, '\0');
    if (length > 0 && !exactly(payload.data(), length)) return std::nullopt;
    // Only the opcode bits are returned and FIN is ignored, so a fragmented message comes back one
    // frame at a time.
    return std::make_pair(head[0] & 0x0F, payload);
  }

  [[nodiscard]] bool connected() const { return connected_; }

  // How long receive waits before it answers nothing.
  void receive_timeout(std::chrono::milliseconds limit) {
    // Milliseconds are split into seconds and microseconds: 1500 ms becomes {1, 500000}.
    timeval wait{static_cast<time_t>(limit.count() / 1000),
                 static_cast<suseconds_t>((limit.count() % 1000) * 1000)};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  }

 private:
  bool exactly(void* buffer, std::size_t size) {
    auto* bytes = static_cast<char*>(buffer);
    while (size > 0) {
      const ssize_t got = ::recv(fd_, bytes, size, 0);
      // recv may return fewer bytes than asked, so the loop keeps reading; zero (peer closed) or
      // an error, timeout included, gives false.
      if (got <= 0) return false;
      bytes += got;
      size -= static_cast<std::size_t>(got);
    }
    return true;
  }

  int fd_ = -1;
  bool connected_ = false;
};

}  // namespace quorvel::testing
