/*
 * Renders the HG8145's pages as strings: a shared HTML shell with one inline script, where data is
 * written as positional constructor calls whose string arguments all pass through js_string via
 * quoted. The page functions only read the state and token they are handed, so the router decides
 * which session a token belongs to. The Wi-Fi pages share wlan_call and wlan_path, so each slot
 * has the same path on every page. Every list ends with a null element so each entry can be
 * followed by a comma, and the LAN-device and DHCP answers are bare script without the HTML shell.
 */
#include "sim/huawei-hg8145/hg8145_pages.hpp"

#include <cctype>
#include <cstdio>

namespace quorvel::sim::hg8145 {
namespace {

// Since js_string turns every quote and backslash into \xHH, no raw double quote can appear
// between these two.
std::string quoted(std::string_view value) {
  return "\"" + js_string(value) + "\"";
}

// e.g. instance 2 gives "InternetGatewayDevice.LANDevice.1.WLANConfiguration.2".
std::string wlan_path(int instance) {
  return "InternetGatewayDevice.LANDevice.1.WLANConfiguration." + std::to_string(instance);
}

// One `new stWlan(…)`: twenty values by position, the key position as `key_value`.
std::string wlan_call(const WlanSlot& slot, const std::string& key_value) {
  // The call is positional: the key value sits at index 14 and the instance number at 18, so
  // inserting or removing a value shifts every later field.
  const std::string values[] = {
      wlan_path(slot.instance),
      slot.enabled ? "1" : "0",
      slot.interface_name,
      slot.ssid,
      slot.beacon_type,
      "None",
      "None",
      "TKIPandAESEncryption",
      "PSKAuthentication",
      "AESEncryption",
      "PSKAuthentication",
      "0",
      "100",
      "32",
      key_value,
      slot.standard,
      "1",
      "0",
      std::to_string(slot.instance),
      slot.advertised ? "1" : "0",
  };
  std::string call = "new stWlan(";
  // Only the first value goes without a leading comma, e.g. two values give new stWlan("a","b").
  for (std::size_t i = 0; i < std::size(values); ++i) {
    call += (i == 0 ? "" : ",") + quoted(values[i]);
  }
  return call + ")";
}

// Every page shares this shell: the script goes into a single JavaScript block in the head and the
// body markup follows it.
std::string page(const std::string& title, const std::string& script, const std::string& body) {
  return "<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"Content-Type\" "
         "content=\"text/html; charset=utf-8\">\n<title>" +
         title + "</title>\n<script language=\"JavaScript\" type=\"text/javascript\">\n" + script +
         "\n</script>\n</head>\n<body>\n" + body + "\n</body>\n</html>\n";
}

std::string token_input(const std::string& token) {
  return "<input type=\"hidden\" name=\"onttoken\" id=\"hwonttoken\" value=\"" + token + "\">";
}

}  // namespace

// Letters and digits as isalnum judges them, plus '.', '_', ':' and space, pass through; every
// other byte becomes lowercase \xHH, e.g. "a-b" gives a\x2db and a two-byte UTF-8 character gives
// two escapes. The cast keeps bytes above 0x7f non-negative for isalnum.
std::string js_string(std::string_view value) {
  std::string out;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 || c == '.' || c == '_' || c == ':' || c == ' ') {
      out += c;
    } else {
      // Room for backslash, x, two hex digits and the terminator.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    }
  }
  return out;
}

// GetRandCount fetches the login nonce synchronously from /asp/GetRandCount.asp, the value the
// login form sends back.
std::string login_page(const Hg8145State& state) {
  return page("EchoLife " + state.product_name + " Login",
              "var pageName = '/';\nvar ProductName = '" + state.product_name +
                  "';\nfunction GetRandCount() { return $.ajax({type: 'POST', url: "
                  "'/asp/GetRandCount.asp', async: false}).responseText; }",
              "<div id=\"loginWrapper\">\n<form id=\"loginForm\" action=\"/login.cgi\" "
              "method=\"post\">\n<input type=\"text\" id=\"txt_Username\" name=\"UserName\">\n"
              "<input type=\"password\" id=\"txt_Password\" name=\"PassWord\">\n"
              "<button type=\"button\" id=\"LoginButton\">Log In</button>\n</form>\n"
              "<p class=\"copyright\">Copyright &copy; Huawei Technologies Co., Ltd. 2009-2022. "
              "All rights reserved.</p>\n</div>");
}

// The seconds appear twice: in the LockLeftTime script variable and in the visible message.
std::string locked_page(int seconds_left) {
  return page("EchoLife", "var LockLeftTime = '" + std::to_string(seconds_left) + "';",
              "<div id=\"DivErrPage\">Too many failed login attempts. The account is locked; try "
              "again in " +
                  std::to_string(seconds_left) + " seconds.</div>");
}

// The redirect makes the client load /index.asp next, now carrying the session cookie set with
// this answer.
std::string login_accepted_page() {
  return "<html><head><script language=\"JavaScript\" type=\"text/javascript\">"
         "window.location.href = '/index.asp';</script></head><body></body></html>\n";
}

std::string index_page(const Hg8145State& state) {
  return page("EchoLife " + state.product_name,
              "var ProductName = '" + state.product_name + "';\nvar CfgMode = '" + state.cfg_mode +
                  "';\nvar ProductType = '1';\nvar Language = \"english\";\n" +
                  "var UserLevel = '0';",
              "<div id=\"headerTitle\">" + state.product_name +
                  "</div>\n<iframe id=\"menuIframe\" src=\"/html/ssmp/deviceinfo/deviceinfo.asp\">"
                  "</iframe>");
}

// Ten arguments in the order the stDeviceInfo signature lists them; the description embeds the
// product name and serial number, e.g. "EchoLife X GPON Terminal (CLASS B+/PRODUCT ID:SN)".
std::string device_info_page(const Hg8145State& state) {
  const std::string call =
      "var stDeviceInfo1 = new stDeviceInfo(" + quoted("InternetGatewayDevice.DeviceInfo") + "," +
      quoted(state.serial_number) + "," + quoted(state.hardware_version) + "," +
      quoted(state.software_version) + "," + quoted(state.product_name) + "," + quoted("HWTC") +
      "," + quoted(state.release_time) + "," + quoted(state.mac) + "," +
      quoted("EchoLife " + state.product_name +
             " GPON Terminal (CLASS B+/PRODUCT ID:" + state.serial_number + ")") +
      "," + quoted("Huawei Technologies Co., Ltd") + ");";
  return page("Device Information",
              "function stDeviceInfo(domain,SerialNumber,HardwareVersion,SoftwareVersion,"
              "ModelName,VendorID,ReleaseTime,Mac,Description,ManufactureInfo)\n{\n"
              "this.domain = domain;\n}\n" +
                  call,
              "<table id=\"deviceinfo\"></table>");
}

// The key position holds a path ending ".PreSharedKey.1", not the key. Stations all sit under
// WLANConfiguration.1, numbered from 1 in list order, with the same fixed signal and rate values.
std::string wlan_info_page(const Hg8145State& state) {
  std::string script = "var WlanInfo = new Array(";
  for (const auto& slot : state.slots) {
    script += wlan_call(slot, wlan_path(slot.instance) + ".PreSharedKey.1") + ",\n";
  }
  script += "null);\nvar AssociatedDevices = new Array(";
  int index = 1;
  for (const auto& station : state.stations) {
    script += "new stAssociatedDevice(" +
              quoted(wlan_path(1) + ".AssociatedDevice." + std::to_string(index++)) + "," +
              quoted(station) + "," + quoted("-52") + "," + quoted("144") + "),\n";
  }
  script += "null);";
  return page("WLAN Information", script, "<table id=\"wlaninfo\"></table>");
}

// WlanList carries key paths only; with with_keys set, each stPreSharedKey pairs that same path
// with the real key, so a reader matches the two by path.
std::string wifi_form_page(const Hg8145State& state, const std::string& token, bool with_keys) {
  std::string script = "var WlanList = new Array(";
  for (const auto& slot : state.slots) {
    script += wlan_call(slot, wlan_path(slot.instance) + ".PreSharedKey.1") + ",\n";
  }
  script += "null);\n";
  if (with_keys) {
    script += "var wpaPskKey = new Array(";
    for (const auto& slot : state.slots) {
      script += "new stPreSharedKey(" + quoted(wlan_path(slot.instance) + ".PreSharedKey.1") + "," +
                quoted(slot.key) + "),\n";
    }
    script += "null);";
  }
  return page("Simple WiFi Configuration", script,
              "<form id=\"ConfigForm\">\n" + token_input(token) + "\n</form>");
}

std::string wlan_band_page(const Hg8145State& state, bool five_ghz) {
  std::string script = "var WlanBasic = new Array(";
  for (const auto& slot : state.slots) {
    // A slot whose standard is "11ac" counts as 5 GHz and any other as 2.4 GHz; unlike the other
    // Wi-Fi pages, the real key goes into the key position here.
    if ((slot.standard == "11ac") != five_ghz) continue;
    script += wlan_call(slot, slot.key) + ",\n";
  }
  script += "null);";
  return page("WLAN Basic", script, "<div id=\"wlanbasic\"></div>");
}

// The script is the same fixed variable whatever the title; only the token differs between calls.
std::string token_page(const std::string& title, const std::string& token) {
  return page(title, "var IpIncomingEnable = '1';",
              "<form id=\"ConfigForm\">\n" + token_input(token) + "\n</form>");
}

// Returned without the page shell; devices are numbered from 1 in list order, with type, lease
// time and the trailing fields fixed.
std::string lan_devices_page(const Hg8145State& state) {
  std::string script =
      "function USERDevice(Domain,IpAddr,MacAddr,Port,IpType,DevType,DevStatus,PortType,Time,"
      "HostName,IPv4Enabled,IPv6Enabled,DeviceType,UserDevAlias,UserSpecifiedDeviceType)\n{\n"
      "this.Domain = Domain;\n}\nvar UserDevinfo = new Array(";
  int index = 1;
  for (const auto& device : state.devices) {
    script += "new USERDevice(" +
              quoted("InternetGatewayDevice.LANDevice.1.X_HW_UserDev." + std::to_string(index++)) +
              "," + quoted(device.ip) + "," + quoted(device.mac) + "," + quoted(device.port) + "," +
              quoted("DHCP") + "," + quoted(device.dev_type) + "," + quoted(device.status) + "," +
              quoted(device.port_type) + "," + quoted("3600") + "," + quoted(device.host_name) +
              "," + quoted("1") + "," + quoted("0") + "," + quoted("--") + "," +
              quoted(device.alias) + "," + quoted("--") + "),\n";
  }
  return script + "null);\n";
}

// Same shape as the LAN device list: bare script, numbered from 1, each lease with a fixed
// remaining time of 86400.
std::string dhcp_leases_page(const Hg8145State& state) {
  std::string script =
      "function DHCPInfo(domain,name,ip,mac,remaintime,devtype,interfacetype)\n{\n"
      "this.domain = domain;\n}\nvar DHCPInfos = new Array(";
  int index = 1;
  for (const auto& lease : state.leases) {
    script += "new DHCPInfo(" +
              quoted("InternetGatewayDevice.LANDevice.1.X_HW_DHCP." + std::to_string(index++)) +
              "," + quoted(lease.name) + "," + quoted(lease.ip) + "," + quoted(lease.mac) + "," +
              quoted("86400") + "," + quoted(lease.dev_type) + "," + quoted(lease.interface_type) +
              "),\n";
  }
  return script + "null);\n";
}

// The file name is escaped like any other string, e.g. "html/logout.html" is written as
// html\x2flogout.html, which the browser reads back as the same path.
std::string form_done_page(const std::string& request_file) {
  return "<html><head><script language=\"JavaScript\" type=\"text/javascript\">"
         "window.location.href = '/" +
         js_string(request_file) + "';</script></head><body></body></html>\n";
}

// The router sends this with status 404 for paths it does not route.
std::string not_found_page() {
  return "<html><head><title>404 Not Found</title></head><body><h1>Not Found</h1>"
         "<p>The requested URL was not found on this server.</p></body></html>\n";
}

}  // namespace quorvel::sim::hg8145
