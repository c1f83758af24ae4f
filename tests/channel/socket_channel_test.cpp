#include "host/channel/socket_channel.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <future>
#include <optional>
#include <string>

namespace quorvel {
namespace {

constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

// A page's side of the socket, as a browser speaks it: masked frames, text messages.
class PageSocket {
 public:
  explicit PageSocket(std::uint16_t port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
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
    return std::make_pair(head[0] & 0x0F, payload);
  }

  [[nodiscard]] bool connected() const { return connected_; }

 private:
  bool exactly(void* buffer, std::size_t size) {
    auto* bytes = static_cast<char*>(buffer);
    while (size > 0) {
      const ssize_t got = ::recv(fd_, bytes, size, 0);
      if (got <= 0) return false;
      bytes += got;
      size -= static_cast<std::size_t>(got);
    }
    return true;
  }

  int fd_ = -1;
  bool connected_ = false;
};

class SocketChannelTest : public ::testing::Test {
 protected:
  // As many workers as the Host has.
  SocketChannelTest() : pool_(16), dispatcher_(registry_, pool_) {
    registry_.add("echo", RunMode::Task, [](const Args& args) -> Invocation {
      const std::string text = args.required<std::string>("text");
      return [text] { return Json(text); };
    });
    // A router call that does not return until the test lets it.
    registry_.add("silent_router", RunMode::Task, [this](const Args&) -> Invocation {
      return [this] {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [&] { return release_; });
        return Json("late");
      };
    });
    channel_.start();
  }
  ~SocketChannelTest() override {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    channel_.stop();
  }

  std::string host() const { return "127.0.0.1:" + std::to_string(channel_.port()); }

  // A page that has opened the socket and signed in with the token.
  std::unique_ptr<PageSocket> signed_in_page() {
    auto page = std::make_unique<PageSocket>(channel_.port());
    EXPECT_NE(page->open(host(), kOrigin).find(" 101 "), std::string::npos);
    page->send_text(R"({"token":")" + std::string(kToken) + R"("})");
    const auto ready = page->receive();
    EXPECT_TRUE(ready.has_value());
    if (ready) EXPECT_EQ(ready->second, R"({"ready":true})");
    return page;
  }

  static constexpr const char* kOrigin = "http://127.0.0.1:4242";
  static constexpr std::size_t kLimit = 1024 * 1024;
  CommandRegistry registry_;
  WorkerPool pool_;
  Dispatcher dispatcher_;
  SocketChannel channel_{dispatcher_,
                         SocketChannelOptions{kToken, [] { return std::string(kOrigin); }, kLimit}};
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

TEST(WebSocketAccept, MatchesTheProtocolsWorkedExample) {
  EXPECT_EQ(websocket_accept_value("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

TEST_F(SocketChannelTest, ALocalCommandIsAnsweredWhileRouterCallsWait) {
  auto page = signed_in_page();
  for (int i = 0; i < 8; ++i) {
    page->send_text(R"({"id":)" + std::to_string(100 + i) + R"(,"command":"silent_router"})");
  }
  page->send_text(R"({"id":1,"command":"echo","args":{"text":"stored"}})");
  const auto answer = page->receive();
  ASSERT_TRUE(answer.has_value());
  const Json reply = Json::parse(answer->second);
  EXPECT_EQ(reply["id"], 1);
  EXPECT_EQ(reply["ok"], true);
  EXPECT_EQ(reply["value"], "stored");
}

TEST_F(SocketChannelTest, RefusesForeignPagesHostsAndTokens) {
  {
    PageSocket page(channel_.port());
    EXPECT_NE(page.open(host(), "http://evil.example").find(" 403 "), std::string::npos);
  }
  {
    PageSocket page(channel_.port());
    EXPECT_NE(page.open("evil.example:" + std::to_string(channel_.port()), kOrigin).find(" 403 "),
              std::string::npos);
  }
  {
    PageSocket page(channel_.port());
    ASSERT_NE(page.open(host(), kOrigin).find(" 101 "), std::string::npos);
    page.send_text(R"({"token":"wrong"})");
    const auto closing = page.receive();
    ASSERT_TRUE(closing.has_value());
    EXPECT_EQ(closing->first, 0x8);
    EXPECT_EQ(closing->second, std::string("\x03\xf0", 2));  // 1008 policy violation
    // Nothing runs on a socket that did not sign in.
    page.send_text(R"({"id":1,"command":"echo","args":{"text":"x"}})");
    EXPECT_FALSE(page.receive().has_value());
  }
}

TEST_F(SocketChannelTest, AMessageOverTheLimitClosesTheSocket) {
  auto page = signed_in_page();
  page->send_text(std::string(kLimit + 1, 'x'));
  const auto closing = page->receive();
  ASSERT_TRUE(closing.has_value());
  EXPECT_EQ(closing->first, 0x8);
  EXPECT_EQ(closing->second, std::string("\x03\xf1", 2));  // 1009 message too big
}

TEST_F(SocketChannelTest, MalformedCommandsAreAnsweredNotFatal) {
  auto page = signed_in_page();
  page->send_text("not json");
  auto answer = page->receive();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(Json::parse(answer->second)["ok"], false);
  page->send_text(R"({"id":"a","command":"no_such_command"})");
  answer = page->receive();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(Json::parse(answer->second)["id"], "a");
  EXPECT_EQ(Json::parse(answer->second)["ok"], false);
}

}  // namespace
}  // namespace quorvel
