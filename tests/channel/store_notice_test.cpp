#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/channel/socket_channel.hpp"
#include "host/store/store_commands.hpp"
#include "tests/channel/page_socket.hpp"
#include "tests/store/temp_folder.hpp"

namespace quorvel {
namespace {

using testing::PageSocket;

constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
constexpr const char* kOrigin = "http://127.0.0.1:4242";

// Two pages on the command socket of a Host whose store announces its changes, wired as the Host
// wires them: store → events → socket.
class StoreNoticeTest : public ::testing::Test {
 protected:
  StoreNoticeTest() : pool_(4), dispatcher_(registry_, pool_) {
    store::register_store_commands(registry_, service_);
    service_.on_change([this](const std::string& key) {
      events_.publish(Json{{"event", "store_changed"}, {"key", key}});
    });
    channel_.start();
  }
  ~StoreNoticeTest() override { channel_.stop(); }

  std::unique_ptr<PageSocket> signed_in_page() {
    auto page = std::make_unique<PageSocket>(channel_.port());
    const std::string host = "127.0.0.1:" + std::to_string(channel_.port());
    EXPECT_NE(page->open(host, kOrigin).find(" 101 "), std::string::npos);
    page->send_text(R"({"token":")" + std::string(kToken) + R"("})");
    const auto ready = page->receive();
    EXPECT_TRUE(ready && ready->second == R"({"ready":true})");
    return page;
  }

  // The messages of one page until `count` have come, each parsed.
  static std::vector<Json> next_messages(PageSocket& page, std::size_t count) {
    std::vector<Json> out;
    while (out.size() < count) {
      const auto message = page.receive();
      if (!message) break;
      out.push_back(Json::parse(message->second));
    }
    return out;
  }

  static const Json kAuditChanged;

  store::testing::TempFolder folder_;
  store::StoreService service_{folder_.path() / "quorvel" / "state.db"};
  CommandRegistry registry_;
  WorkerPool pool_;
  Dispatcher dispatcher_;
  HostEvents events_;
  SocketChannel channel_{
      dispatcher_,
      SocketChannelOptions{kToken, [] { return std::string(kOrigin); }, 1024 * 1024, &events_}};
};

const Json StoreNoticeTest::kAuditChanged = {{"event", "store_changed"},
                                             {"key", "brivane:audit-log"}};

TEST_F(StoreNoticeTest, AnAppendOnOnePageIsAnnouncedToBothPages) {
  auto writer = signed_in_page();
  auto other = signed_in_page();
  writer->send_text(R"({"id":1,"command":"store_append","args":{"key":"brivane:audit-log",)"
                    R"("value":{"action":"reboot","ts":5},"cap":500}})");

  // The writer gets its answer and the notice, in either order; the other page the notice alone.
  const auto written = next_messages(*writer, 2);
  ASSERT_EQ(written.size(), 2u);
  const bool answer_first = written[0].contains("id");
  const Json& answer = answer_first ? written[0] : written[1];
  EXPECT_EQ(answer["ok"], true);
  EXPECT_EQ(answer_first ? written[1] : written[0], kAuditChanged);
  const auto told = next_messages(*other, 1);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], kAuditChanged);

  // What the other page reads back then holds the entry.
  other->send_text(R"({"id":2,"command":"store_get","args":{"key":"brivane:audit-log"}})");
  const auto read = next_messages(*other, 1);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0]["value"], R"([{"action":"reboot","ts":5}])");
}

TEST_F(StoreNoticeTest, ARefusedWriteAndAPageNotSignedInGetNothing) {
  auto page = signed_in_page();
  PageSocket stranger(channel_.port());
  ASSERT_NE(stranger.open("127.0.0.1:" + std::to_string(channel_.port()), kOrigin).find(" 101 "),
            std::string::npos);

  page->send_text(R"({"id":1,"command":"store_merge","args":{"key":"k","field":"f"}})");
  auto messages = next_messages(*page, 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]["ok"], false);

  // A change the page did not make (a script on the HTTP channel) reaches it as well.
  ASSERT_TRUE(dispatcher_.dispatch("store_set", {{"key", "brivane:theme"}, {"value", "dark"}}).ok);
  messages = next_messages(*page, 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], (Json{{"event", "store_changed"}, {"key", "brivane:theme"}}));

  stranger.receive_timeout(std::chrono::milliseconds(300));
  EXPECT_FALSE(stranger.receive().has_value());
}

TEST_F(StoreNoticeTest, AStoppedChannelNoLongerListens) {
  auto page = signed_in_page();
  channel_.stop();
  // Publishing after the stop must not reach a channel that is gone (nor crash).
  events_.publish(kAuditChanged);
  page->receive_timeout(std::chrono::milliseconds(300));
  const auto message = page->receive();
  EXPECT_TRUE(!message || message->first == 0x8);
}

}  // namespace
}  // namespace quorvel
