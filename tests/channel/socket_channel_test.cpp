/*
 * Tests SocketChannel end to end, with PageSocket pages connecting over loopback. Each fixture
 * builds a registry, a worker pool and a dispatcher, then starts the channel on its port. Two
 * commands are registered: echo answers at once, while silent_router blocks on a condition
 * variable until the fixture's destructor releases it. Tests can thus fill workers with calls that
 * never answer. The destructor releases those calls before it stops the channel, so the blocked
 * workers can return.
 */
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

#include "tests/channel/page_socket.hpp"

namespace quorvel {
namespace {

using testing::PageSocket;

constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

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
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that return
    // void.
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
  // Declared after dispatcher_ because members are built in declaration order and this initializer
  // takes the dispatcher.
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
    // Eight calls hold eight of the sixteen workers without answering, so the first answer to
    // arrive must be the echo.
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
    // A foreign Origin here and a foreign Host in the next block are both refused at the handshake
    // with 403.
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
    // After the close frame, this read ends with no frame once the server drops the connection or
    // the ten-second timeout passes.
    EXPECT_FALSE(page.receive().has_value());
  }
}

TEST_F(SocketChannelTest, AMessageOverTheLimitClosesTheSocket) {
  auto page = signed_in_page();
  // One byte past kLimit, which goes out in the 64-bit length form.
  page->send_text(std::string(kLimit + 1, 'x'));
  const auto closing = page->receive();
  ASSERT_TRUE(closing.has_value());
  EXPECT_EQ(closing->first, 0x8);
  EXPECT_EQ(closing->second, std::string("\x03\xf1", 2));  // 1009 message too big
}

TEST_F(SocketChannelTest, MalformedCommandsAreAnsweredNotFatal) {
  auto page = signed_in_page();
  // Text that is not JSON still gets an answer with ok false, and the socket stays open for the
  // next command.
  page->send_text("not json");
  auto answer = page->receive();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(Json::parse(answer->second)["ok"], false);
  // A string id comes back as given, even when the command is unknown.
  page->send_text(R"({"id":"a","command":"no_such_command"})");
  answer = page->receive();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(Json::parse(answer->second)["id"], "a");
  EXPECT_EQ(Json::parse(answer->second)["ok"], false);
}

}  // namespace
}  // namespace quorvel
