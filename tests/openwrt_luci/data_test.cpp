// The readers of LuCI's answers: the JSON-RPC reply, the board description and the ARP table.
#include <gtest/gtest.h>

#include "routers/openwrt-luci/data/arp_table.hpp"
#include "routers/openwrt-luci/data/board_info.hpp"
#include "routers/openwrt-luci/data/rpc_reply.hpp"

namespace quorvel::router::openwrt {
namespace {

// An error object reads as its message followed by its code in brackets, a string error stays as
// it is, and any other error value reads as its JSON text, as the last case shows. A missing
// result reads the same as a null one, and an empty error string reads as no error.
TEST(RpcReply, ReadsResultAndErrorMembers) {
  struct Case {
    const char* body;
    Json result;
    std::string error;
  };
  const std::vector<Case> cases{
      {R"({"id":1,"result":"8f3c","error":null})", "8f3c", ""},
      // A refused login: no error, a null result.
      {R"({"id":1,"result":null,"error":null})", nullptr, ""},
      {R"({"id":1})", nullptr, ""},
      {R"({"id":7,"result":null,"error":{"code":-32601,"message":"Method not found."}})", nullptr,
       "Method not found. (-32601)"},
      {R"({"id":7,"result":null,"error":"No such command"})", nullptr, "No such command"},
      {R"({"id":7,"result":[],"error":""})", Json::array(), ""},
      {R"({"id":7,"result":1,"error":{"oops":true}})", 1, R"({"oops":true})"},
  };
  for (const auto& c : cases) {
    // The body is put in every failure message, so a failing case can be told apart from the
    // others.
    SCOPED_TRACE(c.body);
    const auto reply = read_rpc_reply(c.body);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->result, c.result);
    EXPECT_EQ(reply->error, c.error);
  }
}

// Empty text, HTML, truncated JSON and JSON that parses but is an array, a string or null all give
// no reply; only a JSON object is read.
TEST(RpcReply, AnswersThatAreNotAJsonObjectAreRefused) {
  for (const char* body : {"", "<html><body>Bad Gateway</body></html>", R"({"id":1,"res)", "[1,2]",
                           "\"token\"", "null"}) {
    EXPECT_FALSE(read_rpc_reply(body).has_value()) << body;
  }
}

TEST(BoardInfo, ReadsTheMembersOfUbusOutput) {
  // The text is ubus output with tabs and newlines. Model, system and kernel are taken from the
  // top level, and distribution, version and description from inside release, in the order the
  // expected BoardInfo lists them.
  const auto board = read_board_info(
      "{\n\t\"kernel\": \"5.15.137\",\n\t\"system\": \"ARMv8 Processor rev 4\",\n\t\"model\": "
      "\"Linksys E8450 (UBI)\",\n\t\"release\": {\n\t\t\"distribution\": \"OpenWrt\",\n\t\t"
      "\"version\": \"23.05.2\",\n\t\t\"description\": \"OpenWrt 23.05.2 r23630\"\n\t}\n}\n");
  ASSERT_TRUE(board.has_value());
  EXPECT_EQ(*board, (BoardInfo{"Linksys E8450 (UBI)", "ARMv8 Processor rev 4", "5.15.137",
                               "OpenWrt", "23.05.2", "OpenWrt 23.05.2 r23630"}));
}

// A number where text belongs and a string where release's object belongs still give a BoardInfo,
// equal to the default one. Only output that is not a JSON object, an array included, is refused.
TEST(BoardInfo, MissingOrOddMembersAreAbsentAndNonJsonOutputIsRefused) {
  const auto sparse = read_board_info(R"({"model": 42, "release": "23.05"})");
  ASSERT_TRUE(sparse.has_value());
  EXPECT_EQ(*sparse, BoardInfo{});
  for (const char* output : {"", "Command failed: Not found\n", "sh: ubus: not found", "[]"}) {
    EXPECT_FALSE(read_board_info(output).has_value()) << output;
  }
}

TEST(ArpTable, EntriesBecomeDevicesByTheirInterface) {
  const Json table = Json::parse(R"([
    {"IP address":"192.168.1.20","HW type":"0x1","Flags":"0x2","HW address":"A4:83:E7:1C:22:5B","Mask":"*","Device":"br-lan"},
    {"IP address":"192.168.1.31","HW address":"3c:22:fb:90:4e:07","Device":"wlan0"},
    {"IP address":"192.168.1.44","HW address":"00:e0:4c:68:01:9a","Device":"eth0.2"},
    {"IP address":"","HW address":"00:00:00:00:00:00","Device":"br-lan"},
    {"HW address":"02:11:22:33:44:55","Device":"br-lan"},
    {"IP address":"192.168.1.60","Device":"br-lan"},
    "not a row",
    {"IP address":"192.168.1.77","HW address":"f0:18:98:6a:b1:c4"}
  ])");
  // Of the eight rows four are read, in table order. The row with an empty IP and an all-zero MAC,
  // the rows missing an IP or a MAC, and the row that is not an object are dropped. br-lan and
  // eth0.2 read as ethernet, while wlan0 and a row with no Device read as wifi.
  const auto devices = read_arp_table(table);
  ASSERT_EQ(devices.size(), 4U);
  struct Expected {
    const char* mac;
    const char* ip;
    ConnectionType type;
  };
  const std::vector<Expected> expected{
      // Upper-case from the table reads lower-case.
      {"a4:83:e7:1c:22:5b", "192.168.1.20", ConnectionType::ethernet},
      {"3c:22:fb:90:4e:07", "192.168.1.31", ConnectionType::wifi},
      {"00:e0:4c:68:01:9a", "192.168.1.44", ConnectionType::ethernet},
      // No interface named: not the LAN bridge, not a port, so a radio.
      {"f0:18:98:6a:b1:c4", "192.168.1.77", ConnectionType::wifi},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(devices[i].mac, expected[i].mac);
    EXPECT_EQ(devices[i].ip, expected[i].ip);
    EXPECT_EQ(devices[i].connectionType, expected[i].type);
    // Every device read from the table is marked online, with no hostname and no last-seen time,
    // since the rows carry neither.
    EXPECT_TRUE(devices[i].isOnline);
    EXPECT_FALSE(devices[i].hostname.has_value());
    EXPECT_FALSE(devices[i].lastSeen.has_value());
  }
}

TEST(ArpTable, AResultThatIsNotAListGivesNoDevices) {
  // Null, a string, an object and a number each give an empty list rather than an error.
  for (const Json& result : {Json(nullptr), Json("192.168.1.1"), Json::object(), Json(0)}) {
    EXPECT_TRUE(read_arp_table(result).empty()) << result.dump();
  }
}

}  // namespace
}  // namespace quorvel::router::openwrt
