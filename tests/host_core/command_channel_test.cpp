#include "host/channel/command_channel.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>

namespace quorvel {
namespace {

constexpr const char* kToken = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// A raw loopback connection, so a test controls exactly which bytes are sent and when, and sees
// everything the server answers until it closes.
class RawConnection {
 public:
  explicit RawConnection(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A server still waiting for a body it should never read fails the test instead of hanging it.
    timeval limit{5, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawConnection() { ::close(fd_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  [[nodiscard]] bool connected() const { return connected_; }

  void send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;  // the server may close before it has everything; that is the point
      sent += static_cast<std::size_t>(n);
    }
  }

  // Everything until the server closes; `closed` says whether it did before the time limit.
  std::string read_to_end(bool& closed) {
    std::string all;
    char buffer[4096];
    while (true) {
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n == 0) {
        closed = true;
        return all;
      }
      if (n < 0) {
        closed = false;
        return all;
      }
      all.append(buffer, static_cast<std::size_t>(n));
    }
  }

 private:
  int fd_;
  bool connected_ = false;
};

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class CommandChannelTest : public ::testing::Test {
 protected:
  CommandChannelTest() : pool_(2), dispatcher_(registry_, pool_) {
    registry_.add("ping", RunMode::Inline, [this](const Args&) -> Invocation {
      return [this] {
        ++runs_;
        return Json("pong");
      };
    });
    channel_ = std::make_unique<CommandChannel>(
        dispatcher_,
        [](std::string_view path) -> std::optional<ServedFile> {
          if (path != "/index.html") return std::nullopt;
          return ServedFile{"text/html; charset=utf-8", "<!doctype html>"};
        },
        ChannelOptions{kToken, 0});
    channel_->start();
  }

  [[nodiscard]] std::string host() const { return "127.0.0.1:" + std::to_string(channel_->port()); }

  // The head of a command request; `length` is what Content-Length announces.
  std::string head(const std::string& token, std::size_t length) const {
    std::string text =
        "POST /invoke/ping HTTP/1.1\r\nHost: " + host() +
        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(length) + "\r\n";
    if (!token.empty()) text += "X-Quorvel-Token: " + token + "\r\n";
    return text + "\r\n";
  }

  CommandRegistry registry_;
  WorkerPool pool_;
  Dispatcher dispatcher_;
  std::atomic<int> runs_{0};
  std::unique_ptr<CommandChannel> channel_;
};

TEST_F(CommandChannelTest, TheRightTokenRunsTheCommand) {
  RawConnection connection(channel_->port());
  ASSERT_TRUE(connection.connected());
  connection.send(head(kToken, 2) + "{}");
  bool closed = false;
  const std::string answer = connection.read_to_end(closed);
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
  EXPECT_NE(answer.find(R"({"ok":true,"value":"pong"})"), std::string::npos) << answer;
  EXPECT_EQ(runs_.load(), 1);
  // Only refusals close the connection; the page's own commands keep it.
  EXPECT_EQ(answer.find("Connection: close"), std::string::npos) << answer;
}

// A caller without the token, or with a body above the cap, is answered from the headers alone:
// at once, with the connection closed, without waiting for (or reading) a body that never comes,
// and without running anything.
TEST_F(CommandChannelTest, RefusalsComeBeforeTheBodyIsRead) {
  struct Case {
    const char* what;
    std::string token;
    std::size_t announced;
    const char* status;
  };
  const Case cases[] = {
      {"no token, huge body", "", 300u * 1024 * 1024, "HTTP/1.1 403"},
      {"wrong token, small body", std::string(64, 'f'), 100, "HTTP/1.1 403"},
      {"right token, body above the cap", kToken, kMaxRequestBody + 1, "HTTP/1.1 413"},
  };
  for (const auto& c : cases) {
    RawConnection connection(channel_->port());
    ASSERT_TRUE(connection.connected());
    connection.send(head(c.token, c.announced));  // the body is never sent
    bool closed = false;
    const std::string answer = connection.read_to_end(closed);
    EXPECT_TRUE(answer.starts_with(c.status)) << c.what << ": " << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << c.what;
    EXPECT_TRUE(closed) << c.what << ": the server kept the connection open";
  }
  EXPECT_EQ(runs_.load(), 0);
}

// The body of a refused request may hold what looks like a request of its own; it is never
// parsed as one.
TEST_F(CommandChannelTest, ARefusedRequestsBodyIsNotTakenForTheNextRequest) {
  const std::string smuggled = head(kToken, 2) + "{}";
  RawConnection connection(channel_->port());
  ASSERT_TRUE(connection.connected());
  connection.send(head("", smuggled.size()) + smuggled);
  bool closed = false;
  const std::string answer = connection.read_to_end(closed);
  EXPECT_EQ(count_of(answer, "HTTP/1.1 "), 1u) << answer;
  EXPECT_EQ(runs_.load(), 0);
}

TEST_F(CommandChannelTest, AnotherHostIsRefused) {
  RawConnection connection(channel_->port());
  ASSERT_TRUE(connection.connected());
  connection.send("GET /index.html HTTP/1.1\r\nHost: evil.example:" +
                  std::to_string(channel_->port()) + "\r\n\r\n");
  bool closed = false;
  EXPECT_TRUE(connection.read_to_end(closed).starts_with("HTTP/1.1 403"));
}

TEST_F(CommandChannelTest, DocumentsCarryAPolicyThatAlsoForbidsFramingBaseAndForms) {
  RawConnection connection(channel_->port());
  ASSERT_TRUE(connection.connected());
  connection.send("GET / HTTP/1.1\r\nHost: " + host() + "\r\nConnection: close\r\n\r\n");
  bool closed = false;
  const std::string answer = connection.read_to_end(closed);
  for (const char* directive :
       {"frame-ancestors 'none'", "base-uri 'none'", "form-action 'none'", "script-src 'self'"}) {
    EXPECT_NE(answer.find(directive), std::string::npos) << directive;
  }
}

class ChannelTokenTest : public ::testing::Test {
 protected:
  ~ChannelTokenTest() override { ::unsetenv("QUORVEL_TOKEN"); }
};

TEST_F(ChannelTokenTest, AFixedTokenMustBeLongEnough) {
  ::unsetenv("QUORVEL_TOKEN");
  EXPECT_EQ(make_channel_token().size(), 64u);

  ::setenv("QUORVEL_TOKEN", "short-and-guessable", 1);
  EXPECT_THROW(make_channel_token(), std::runtime_error);
  ::setenv("QUORVEL_TOKEN", std::string(31, 'a').c_str(), 1);
  EXPECT_THROW(make_channel_token(), std::runtime_error);

  const std::string enough(32, 'a');
  ::setenv("QUORVEL_TOKEN", enough.c_str(), 1);
  EXPECT_EQ(make_channel_token(), enough);
}

}  // namespace
}  // namespace quorvel
