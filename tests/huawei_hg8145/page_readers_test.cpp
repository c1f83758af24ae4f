// The HG8145's page readers on page text: the inline-script parser and what each page yields.
#include <gtest/gtest.h>

#include "routers/huawei-hg8145/data/device_lists.hpp"
#include "routers/huawei-hg8145/data/login_answers.hpp"
#include "routers/huawei-hg8145/data/page_script.hpp"
#include "routers/huawei-hg8145/data/router_pages.hpp"
#include "routers/huawei-hg8145/data/wifi_page.hpp"

namespace quorvel::router::hg8145 {
namespace {

using Strings = std::vector<std::string>;

// The expected list shows how call text is picked out. Spaces are allowed around the name and
// before the parenthesis, and the text inside is kept unchanged, spaces included. A `)` inside a
// double- or single-quoted string, or after a backslash-escaped quote, does not close the call,
// and nested parentheses such as f(2) are counted. "renew stWlan" and "new stWlanExtra" are not
// calls of stWlan. A call that never reaches its closing parenthesis yields nothing.
TEST(ConstructorCalls, ParenthesesAndQuotesInsideStringsDoNotEndACall) {
  // In the last call the string ")" closes properly, but the text then ends at `;` with no `)`, so
  // this call is the unclosed one that must be dropped.
  const std::string page = R"(var a = new stWlan("x)y", 'it\'s (1)', f(2), "\"q)\"");)"
                           "\nvar b = renew stWlan(\"not a call\");\n"
                           "var c = new  stWlan ( \"second\" );\n"
                           "var d = new stWlanExtra(\"other name\");\n"
                           "var e = new stWlan(\"never closed\", \")\";";
  EXPECT_EQ(extract_constructor_calls(page, "stWlan"),
            (Strings{R"("x)y", 'it\'s (1)', f(2), "\"q)\"")", R"( "second" )"}));
}

// Splitting strips the quotes from quoted values and trims unquoted ones. A comma inside quotes,
// [], {} or () does not split. An empty slot between two commas gives "", but a trailing comma
// adds nothing. Backslash escapes inside a string are left as raw text, a lone unmatched quote
// comes back as the quote character itself, and empty text gives no values at all.
TEST(ScriptArgs, SplitAtTopLevelCommasOnly) {
  struct Case {
    std::string text;
    Strings values;
  };
  const std::vector<Case> cases{
      {R"("a", 'b' , c)", {"a", "b", "c"}},
      {R"("a,b", [1,2], {x:1,y:2}, f(3,4))", {"a,b", "[1,2]", "{x:1,y:2}", "f(3,4)"}},
      {R"("a",,"c")", {"a", "", "c"}},
      {R"("a","b",)", {"a", "b"}},
      {R"("it\"s, here", 'x')", {R"(it\"s, here)", "x"}},
      {R"("'mixed'", "")", {"'mixed'", ""}},
      {R"(")", {"\""}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(split_script_args(c.text), c.values);
  }
}

// Only a lowercase \x followed by exactly two hex digits is decoded. "\x4G", a bare "\x" at the
// end and "\X41" are all returned unchanged.
TEST(HexEscapes, DecodeToTheCharactersTheyName) {
  struct Case {
    std::string value;
    std::string decoded;
  };
  const std::vector<Case> cases{
      {R"(\x2d\x2d)", "--"},
      {R"(Mona\x27s phone)", "Mona's phone"},
      // The firmware escapes each byte of a UTF-8 name: the bytes make the character again.
      {R"(\xd9\x85\xd9\x86\xd9\x89)", "\u0645\u0646\u0649"},
      // A byte that is no UTF-8 on its own is the Latin-1 character of its code.
      {R"(caf\xe9)", "caf\u00e9"},
      {R"(\x4G and \x)", R"(\x4G and \x)"},
      {R"(\X41)", R"(\X41)"},
  };
  // SCOPED_TRACE shows the raw input beside any failure, so a failing case can be told apart from
  // the others in the table.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(decode_hex_escapes(c.value), c.decoded);
  }
}

// Field names come from the page's own `function USERDevice(...)` parameter list, which may span
// lines and carry spaces around names. The blank slot between ", ," is dropped, so four names
// remain and Port takes the fourth value. Values are hex-decoded, and a `null` entry in the Array
// is not a record.
TEST(ScriptRecords, NameValuesByThePagesOwnDeclaration) {
  const std::string page =
      "function USERDevice(Domain,\n   IpAddr, MacAddr ,\n , Port)\n{ this.Domain = Domain; }\n"
      R"(var list = new Array(new USERDevice("d1","192.168.100.5","AA:BB:CC:DD:EE:FF","LAN\x31"),)"
      "\nnew USERDevice(\"d2\", \"192.168.100.6\"), null);";
  const auto records = parse_script_records(page, "USERDevice");
  ASSERT_EQ(records.size(), 2U);
  EXPECT_EQ(records[0], (ScriptRecord{{"Domain", "d1"},
                                      {"IpAddr", "192.168.100.5"},
                                      {"MacAddr", "AA:BB:CC:DD:EE:FF"},
                                      {"Port", "LAN1"}}));
  // The second record gave only two values, so field_of returns "" for a name that record has no
  // value for, rather than failing.
  EXPECT_EQ(field_of(records[1], "MacAddr"), "");
  EXPECT_EQ(field_of(records[1], "IpAddr"), "192.168.100.6");
  // Without the declaration the names would be guesses: no records.
  EXPECT_TRUE(parse_script_records("new USERDevice(\"d1\")", "USERDevice").empty());
}

// Only status 200 is accepted. A leading UTF-8 byte-order mark, surrounding spaces and the
// trailing CRLF are trimmed before checking. The rest must be one unbroken run of 16 to 256 hex
// digits in either case. For example, 15 digits, a 'g', an inner space, 257 digits or an empty
// body all give nullopt.
TEST(Nonce, SixteenToTwoHundredFiftySixHexDigits) {
  struct Case {
    int status;
    std::string body;
    std::optional<std::string> nonce;
  };
  const std::vector<Case> cases{
      {200, "\xEF\xBB\xBF  0123456789abcdefABCDEF\r\n", "0123456789abcdefABCDEF"},
      {200, "0123456789abcde", std::nullopt},  // 15 digits
      {200, "0123456789abcdeg", std::nullopt},
      {200, "0123456789abcd ef", std::nullopt},
      {200, std::string(256, 'a'), std::string(256, 'a')},
      {200, std::string(257, 'a'), std::nullopt},
      {404, "0123456789abcdef", std::nullopt},
      {200, "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(parse_nonce(c.status, c.body), c.nonce);
  }
}

// The header value may hold several cookies, split by newlines or by ", " between cookies. The
// comma inside an Expires date does not split, so "sessionid" after it is still found. Only a
// whole known name counts, so "MySID" is rejected. The value is cut at the first '=' only, so
// "body:Language:english:id=1" stays whole, and surrounding spaces are trimmed (" s1 " gives
// "s1").
TEST(SessionCookie, FirstCookieWithASessionName) {
  struct Case {
    std::string set_cookie;
    std::optional<std::string> name;
    std::optional<std::string> value;
  };
  const std::vector<Case> cases{
      {"SessionID_R3=abc123; path=/; HttpOnly", "SessionID_R3", "abc123"},
      {"lang=en; path=/\nSID= s1 ; path=/", "SID", "s1"},
      {"Cookie=body:Language:english:id=1;path=/", "Cookie", "body:Language:english:id=1"},
      {"lang=en; Expires=Wed, 01 Jan 2031 00:00:00 GMT, sessionid=z9; path=/", "sessionid", "z9"},
      {"lang=en; path=/, theme=dark", std::nullopt, std::nullopt},
      {"MySID=1; path=/", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set_cookie);
    const auto cookie = parse_session_cookie({{"set-cookie", c.set_cookie}});
    ASSERT_EQ(cookie.has_value(), c.name.has_value());
    if (cookie) {
      EXPECT_EQ(cookie->name, *c.name);
      EXPECT_EQ(cookie->value, *c.value);
    }
  }
  // Headers without any set-cookie entry give nullopt rather than an error.
  EXPECT_FALSE(parse_session_cookie({{"content-type", "text/html"}}).has_value());
}

// Marks seen here: pageName set to '/' with either quote and with or without var;
// top.location.replace('/') with inner spaces; a title in the shape of the two true cases, with
// case ignored and leading whitespace skipped; and a button whose id is exactly LoginButton, even
// unquoted. A longer id, a pageName of another page, a title with the words in another order, or
// an empty body are not marks.
TEST(LoginPage, RecognisedByAnyOfItsMarks) {
  struct Case {
    std::string body;
    bool login;
  };
  const std::vector<Case> cases{
      {"<script>var pageName = '/';</script>", true},
      {R"(<script>pageName="/"</script>)", true},
      {"<script>top.location.replace( '/' );</script>", true},
      {"<title>\n  EchoLife HG8145V5 Login</title>", true},
      {"<title>echolife web login</title>", true},
      {"<button id = LoginButton>", true},
      {"<button id=\"LoginButtonArea\">", false},
      {"<title>EchoLife HG8145V5</title><script>var pageName = '/index.asp';</script>", false},
      {"<title>Device Login EchoLife</title>", false},
      {"<button data-id=\"x\" id=\"Logout\">", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(is_login_page(c.body), c.login);
  }
}

// The locked wording is matched regardless of case ("LOCKOUT" counts), but "lock" alone does not.
// A refused login is recognised by pageName still being '/'.
TEST(RefusedLogin, LockOutWording) {
  EXPECT_TRUE(says_account_locked("The account has been locked"));
  EXPECT_TRUE(says_account_locked("LOCKOUT in effect"));
  EXPECT_TRUE(says_account_locked("Too many failed attempts"));
  EXPECT_FALSE(says_account_locked("lock the account"));
  EXPECT_TRUE(shows_login_form_again("var pageName = '/';"));
  EXPECT_FALSE(shows_login_form_again("var pageName = '/index.asp';"));
}

// An access point's values with the given security and band positions.
std::string wlan_call(const std::string& path, const std::string& enable,
                      const std::string& interface, const std::string& ssid,
                      const std::string& beacon, const std::string& standard,
                      const std::string& advertised = "1", const std::string& key = "") {
  // Twenty positions in order: 0 path, 1 enable, 2 interface, 3 SSID, 4 beacon type, 5 to 10
  // encryption slots, 14 key, 15 standard, 19 advertised. The remaining fixed values are filled in
  // only so that each call has the full count.
  Strings values{path,   enable,   interface, ssid,   beacon, "None",    "None",
                 "None", "None",   "None",    "None", "0",    "100",     "32",
                 key,    standard, "1",       "0",    "1",    advertised};
  std::string call = "new stWlan(";
  // Values are quoted as given with no escaping, so hex escapes placed in an SSID reach the parser
  // unchanged, as on a real page.
  for (std::size_t i = 0; i < values.size(); ++i) call += (i ? ",\"" : "\"") + values[i] + "\"";
  return call + ");\n";
}

// The cases show the order: a mixed beacon first, then the 11i beacon or an AES 11i mode for wpa2,
// then the WPA beacon or a TKIP WPA mode, then a WEP basic mode or the Basic beacon. Anything else
// is open.
TEST(Security, FromBeaconTypeAndEncryptionModes) {
  struct Case {
    Strings slot;  // positions 4 (beacon), 5 (basic), 7 (WPA), 9 (11i)
    Security security;
  };
  const auto slot = [](std::string beacon, std::string basic, std::string wpa, std::string ieee) {
    // Sixteen empty slots, so only the four positions under test carry values.
    Strings values(16);
    values[4] = std::move(beacon);
    values[5] = std::move(basic);
    values[7] = std::move(wpa);
    values[9] = std::move(ieee);
    return values;
  };
  const std::vector<Case> cases{
      {slot("WPAand11i", "None", "", ""), Security::mixed},
      {slot("11i", "None", "", ""), Security::wpa2},
      {slot("None", "None", "", "aesencryption"), Security::wpa2},
      {slot("WPA", "None", "", ""), Security::wpa},
      {slot("None", "None", "TKIPEncryption", ""), Security::wpa},
      {slot("None", "WEPEncryption", "", ""), Security::wep},
      {slot("Basic", "None", "", ""), Security::wep},
      {slot("None", "None", "", ""), Security::open},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(security_of(cases[i].slot), cases[i].security);
  }
}

// Keys are looked up by instance, the last path segment, so "1" and "6" find their passwords and
// instance 5, having none, gets "". The SSID is hex-decoded, enable "0" gives false, and
// advertised "0" sets the last field. With no path, apInstId falls back to the interface name. A
// call with an empty SSID or only four values is dropped, leaving four networks.
TEST(WifiNetworks, SlotsByPositionWithKeysByInstance) {
  const std::string base = "InternetGatewayDevice.LANDevice.1.WLANConfiguration.";
  const std::string page =
      wlan_call(base + "1", "1", "ath0", "Home", "WPAand11i", "11bgn") +
      wlan_call(base + "5", "0", "ath4", "Home\\x2d5G", "11i", "11n", "0") +
      wlan_call(base + "6", "1", "wl1", "Radio5", "11i", "11ax") +
      wlan_call("", "1", "wlan5g", "NoPath", "11i", "11n") +
      wlan_call(base + "2", "1", "ath1", "", "11i", "11bgn") +      // no SSID: skipped
      "new stWlan(\"" + base + "3\",\"1\",\"ath2\",\"Short\");\n";  // too few values: skipped
  const auto networks = parse_wifi_networks(page, {{"1", "key-one-1"}, {"6", "key-six-6"}});
  ASSERT_EQ(networks.size(), 4U);
  EXPECT_EQ(networks[0], (WifiNetwork{"Home", "key-one-1", Band::ghz24, true, Security::mixed,
                                      base + "1", false}));
  EXPECT_EQ(networks[1],
            (WifiNetwork{"Home-5G", "", Band::ghz5, false, Security::wpa2, base + "5", true}));
  // Position 15 holds "11ax" here, and the interface name "wl1" carries no band hint.
  EXPECT_EQ(networks[2].band, Band::ghz5);  // by the 11ax standard
  EXPECT_EQ(networks[2].password, "key-six-6");
  EXPECT_EQ(networks[3].band, Band::ghz5);  // by the interface name
  EXPECT_EQ(networks[3].apInstId, "wlan5g");
}

// When stPreSharedKey calls exist, only they are used. The instance is the path segment before
// ".PreSharedKey", the value is hex-decoded, and an empty value is left out. For that reason
// instance 5 gets no entry even though its slot carries "slot-key-5".
TEST(PskKeys, PreSharedKeyCallsFirstThenTheSlotsOwnKey) {
  const std::string base = "InternetGatewayDevice.LANDevice.1.WLANConfiguration.";
  const std::string with_calls =
      "new stPreSharedKey(\"" + base +
      "1.PreSharedKey.1\",\"first\\x2dkey\");\n"
      "new stPreSharedKey(\"" +
      base + "5.PreSharedKey.1\",\"\");\n" +
      wlan_call(base + "5", "1", "ath4", "X", "11i", "11ac", "1", "slot-key-5");
  EXPECT_EQ(parse_psk_keys(with_calls), (std::map<std::string, std::string>{{"1", "first-key"}}));

  // Without stPreSharedKey calls, position 14 of each slot is read. A key that is a path
  // reference, the 5-character "short" and the 64-character run of 'k' are all left out, leaving
  // only instance 5.
  const std::string slots_only =
      wlan_call(base + "1", "1", "ath0", "X", "11i", "11n", "1", base + "1.PreSharedKey.1") +
      wlan_call(base + "5", "1", "ath4", "Y", "11i", "11ac", "1", "slot-key-5") +
      wlan_call(base + "6", "1", "ath5", "Z", "11i", "11ac", "1", "short") +
      wlan_call(base + "7", "1", "ath6", "W", "11i", "11ac", "1", std::string(64, 'k'));
  EXPECT_EQ(parse_psk_keys(slots_only), (std::map<std::string, std::string>{{"5", "slot-key-5"}}));
}

// From each call, only the first value shaped like a full address is taken, upper-cased. "12:34"
// is skipped so the next value is used, a later address in the same call is ignored, and a call
// with no address adds nothing.
TEST(WirelessMacs, FirstAddressOfEveryStationCall) {
  const std::string page =
      "new stAssociatedDevice(\"path.1\",\"a4:5e:60:11:22:33\",\"-50\");\n"
      "new stStation(\"12:34\", \"3C:22:FB:44:55:66\", \"AA:AA:AA:AA:AA:AA\");\n"
      "new WlanAssociatedDevice(\"no address here\");\n"
      "new stWifiAssociated(\"DE:AD:BE:EF:00:07\");\n";
  EXPECT_EQ(parse_wireless_macs(page),
            (Strings{"A4:5E:60:11:22:33", "3C:22:FB:44:55:66", "DE:AD:BE:EF:00:07"}));
}

// Placeholders are matched regardless of case and after trimming, so blanks, dashes, and the
// address-mode and "unknown" words all give nullopt. Only a whole match counts, so "DHCP-box" is
// kept as a name.
TEST(DeviceNames, PlaceholdersAreNoName) {
  for (const std::string placeholder : {"", "  ", "--", "\u2014", "-", "dhcp", "Static", "MANUAL",
                                        "auto", "None", "ipv4", "IPv6", "unknown", "n/a"}) {
    EXPECT_EQ(clean_device_name(placeholder), std::nullopt) << placeholder;
  }
  EXPECT_EQ(clean_device_name("  Galaxy-S21 "), "Galaxy-S21");
  EXPECT_EQ(clean_device_name("DHCP-box"), "DHCP-box");
}

TEST(LanDevices, ConnectionOnlineStateAndNames) {
  struct Case {
    std::string port;
    std::string portType;
    std::string status;
    ConnectionType connection;
    bool online;
  };
  // The rows show how the connection is chosen. A PortType of "wifi", "ETHERNET" or "LAN" plus a
  // digit overrides the Port, while "LANX" falls back to wifi. With no PortType, "LAN2" gives
  // ethernet, but "LAN0", an SSID port and an empty port give wifi. Status "Offline" or "INACTIVE"
  // means offline, and an empty status counts as online.
  const std::vector<Case> cases{
      {"LAN1", "wifi", "Online", ConnectionType::wifi, true},
      {"SSID1", "ETHERNET", "Online", ConnectionType::ethernet, true},
      {"SSID1", "LAN3", "Online", ConnectionType::ethernet, true},
      {"SSID1", "LANX", "Online", ConnectionType::wifi, true},
      {"LAN2", "", "Offline", ConnectionType::ethernet, false},
      {"LAN0", "", "INACTIVE", ConnectionType::wifi, false},
      {"ssid5", "", "Online", ConnectionType::wifi, true},
      {"", "", "", ConnectionType::wifi, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.port + "/" + c.portType + "/" + c.status);
    const std::string page =
        "function USERDevice(MacAddr,IpAddr,Port,PortType,DevStatus,HostName,UserDevAlias,"
        "DevType) {}\nnew USERDevice(\"aa:bb:cc:dd:ee:0f\",\"192.168.100.9\",\"" +
        c.port + "\",\"" + c.portType + "\",\"" + c.status + "\",\"host\",\"--\",\"--\");";
    // The timestamp argument is copied unchanged into lastSeen for every device.
    const auto devices = parse_lan_devices(page, 1700000000);
    ASSERT_EQ(devices.size(), 1U);
    EXPECT_EQ(devices[0].mac, "AA:BB:CC:DD:EE:0F");
    EXPECT_EQ(devices[0].connectionType, c.connection);
    EXPECT_EQ(devices[0].isOnline, c.online);
    EXPECT_EQ(devices[0].lastSeen, 1700000000);
  }
  // The alias is decoded and used for both names. An alias equal to the host name leaves
  // friendlyName empty. When host name and alias are placeholders, the device type stands in as
  // the host name, and when that is "unknown" too there is no name. An entry whose MAC is not an
  // address is dropped, leaving four devices.
  const std::string names =
      "function USERDevice(MacAddr,HostName,UserDevAlias,DevType) {}\n"
      "new USERDevice(\"AA:BB:CC:DD:EE:01\",\"phone\",\"Mona\\x27s phone\",\"--\");\n"
      "new USERDevice(\"AA:BB:CC:DD:EE:02\",\"tv\",\"tv\",\"--\");\n"
      "new USERDevice(\"AA:BB:CC:DD:EE:03\",\"--\",\"--\",\"STB\");\n"
      "new USERDevice(\"AA:BB:CC:DD:EE:04\",\"DHCP\",\"\",\"unknown\");\n"
      "new USERDevice(\"not-a-mac\",\"x\",\"x\",\"x\");\n";
  const auto devices = parse_lan_devices(names, 0);
  ASSERT_EQ(devices.size(), 4U);
  EXPECT_EQ(devices[0].hostname, "Mona's phone");
  EXPECT_EQ(devices[0].friendlyName, "Mona's phone");
  EXPECT_EQ(devices[1].hostname, "tv");
  EXPECT_EQ(devices[1].friendlyName, std::nullopt);
  EXPECT_EQ(devices[2].hostname, "STB");
  EXPECT_EQ(devices[3].hostname, std::nullopt);
}

// "802.3" and "Ethernet" give ethernet and "802.11" gives wifi. A placeholder name falls back to
// the device type ("Phone"). The lease with "bad" as its MAC is dropped, and a listed lease counts
// as online.
TEST(DhcpLeases, InterfaceTypeTellsTheConnection) {
  const std::string page =
      "function DHCPInfo(domain,name,ip,mac,remaintime,devtype,interfacetype) {}\n"
      "new "
      "DHCPInfo(\"d\",\"tv\",\"192.168.100.7\",\"00:1a:2b:3c:4d:5e\",\"1\",\"STB\",\"802.3\");\n"
      "new "
      "DHCPInfo(\"d\",\"--\",\"192.168.100.8\",\"00:1a:2b:3c:4d:5f\",\"1\",\"Phone\",\"802.11\");\n"
      "new "
      "DHCPInfo(\"d\",\"pc\",\"192.168.100.9\",\"00:1a:2b:3c:4d:60\",\"1\",\"\",\"Ethernet\");\n"
      "new DHCPInfo(\"d\",\"x\",\"192.168.100.10\",\"bad\",\"1\",\"\",\"802.3\");\n";
  const auto leases = parse_dhcp_leases(page, 5);
  ASSERT_EQ(leases.size(), 3U);
  EXPECT_EQ(leases[0].mac, "00:1A:2B:3C:4D:5E");
  EXPECT_EQ(leases[0].connectionType, ConnectionType::ethernet);
  EXPECT_EQ(leases[1].connectionType, ConnectionType::wifi);
  EXPECT_EQ(leases[1].hostname, "Phone");
  EXPECT_EQ(leases[2].connectionType, ConnectionType::ethernet);
  EXPECT_TRUE(leases[2].isOnline);
}

// Only quoted string values are taken, with spaces allowed around '=' and before ';'. A later
// assignment to the same name does not replace the first. A value broken by a newline and an
// unquoted number are both skipped.
TEST(RouterPages, IndexVariablesFirstAssignmentWins) {
  const auto vars = parse_index_vars(
      "var ProductName = 'HG8145V5';\nvar CfgMode=\"TEDATA2\" ;\nvar ProductName = 'Other';\n"
      "var Broken = 'line\nbreak';\nvar Number = 5;");
  EXPECT_EQ(vars, (std::map<std::string, std::string>{{"ProductName", "HG8145V5"},
                                                      {"CfgMode", "TEDATA2"}}));
}

// Values are read by position: 1 serial, 4 model, 6 release time, which is hex-decoded. Position 8
// is absent here, so description is "". A space before '(' is accepted, and a page without the
// call gives nullopt.
TEST(RouterPages, DeviceInfoByPosition) {
  const auto info = parse_device_info(
      "var x = new stDeviceInfo (\"InternetGatewayDevice.DeviceInfo\",\"4857\",\"15AD.A\","
      "\"V5R020\",\"HG8145V5\",\"HWTC\",\"2022\\x2d03\\x2d18\",\"00:E0:FC:12:34:56\");");
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->serialNumber, "4857");
  EXPECT_EQ(info->modelName, "HG8145V5");
  EXPECT_EQ(info->releaseTime, "2022-03-18");
  EXPECT_EQ(info->description, "");
  EXPECT_FALSE(parse_device_info("no record here").has_value());
}

// The rows show the lookup order. The id is matched regardless of case and quote style, and found
// only when value follows the id directly, so "t4" behind a type attribute is missed. An empty
// value by id falls through to name="onttoken", where other attributes may sit between name and
// value.
TEST(RouterPages, TokenByIdThenByName) {
  struct Case {
    std::string page;
    std::optional<std::string> token;
  };
  const std::vector<Case> cases{
      {R"(<input type="hidden" name="onttoken" id="hwonttoken" value="t1">)", "t1"},
      {R"(<input ID='HWONTTOKEN'  value='t2'>)", "t2"},
      {R"(<input id="hwonttoken" value=""><input name="onttoken" class="x" value="t3">)", "t3"},
      {R"(<input id="hwonttoken" type="hidden" value="t4">)", std::nullopt},
      {R"(<input name="other" value="t5">)", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(parse_ont_token(c.page), c.token);
  }
}

TEST(RouterPages, ProviderLabelsAndTraceLines) {
  EXPECT_EQ(isp_label("tedata2"), "TEData");
  EXPECT_EQ(isp_label("WEEGYPT"), "WE Egypt");
  EXPECT_EQ(isp_label("Vodafone"), "Vodafone");
  EXPECT_EQ(isp_label("ETISALAT"), "Etisalat");
  EXPECT_EQ(isp_label("Orange"), "Orange");
  // Lines end in "\n" or "\r\n" and split at '='. Only ip, colo and loc are kept, and the other
  // keys are ignored.
  const auto trace = parse_trace("fl=1\r\nip=41.33.12.7\r\ncolo=CAI\nloc=EG\nwarp=off");
  EXPECT_EQ(trace.ip, "41.33.12.7");
  EXPECT_EQ(trace.colo, "CAI");
  EXPECT_EQ(trace.loc, "EG");
}

}  // namespace
}  // namespace quorvel::router::hg8145
