/*
 * Simulates LuCI's web front: a login landing page, a 404 page and two JSON-RPC endpoints.
 * auth_call checks the credentials against the state and adds a fresh random token to the token
 * set. sys_call accepts a call only when its "auth" query value is in that set, then answers exec,
 * net.arptable, hostname or reboot. State and tokens sit behind one mutex, and reboot's callback
 * runs after that lock is released. Tokens do not lapse with time; only expire_sessions clears
 * them.
 */
#include "sim/openwrt-luci/luci_router.hpp"

#include <openssl/rand.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace quorvel::sim::luci {
namespace {

using Json = nlohmann::ordered_json;

// Compared whole with exec's first parameter, so extra spaces or arguments do not match.
constexpr const char* kBoardCommand = "ubus call system board";

// 32 hex digits, as LuCI's session ids are.
std::string new_session_id() {
  // The 16 random bytes become 32 lower-case hex digits, high nibble first; byte 0x3a, for
  // example, gives "3a". A failing generator throws, and no id is made.
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (const unsigned char byte : bytes) {
    id += kHex[byte >> 4];
    id += kHex[byte & 0x0f];
  }
  return id;
}

HttpResponse json_answer(const Json& body) {
  HttpResponse response;
  response.content_type = "application/json";
  response.body = body.dump();
  return response;
}

// LuCI's JSON-RPC reply: the request's id, the result, and null or an error object.
HttpResponse rpc_reply(const Json& id, const Json& result, const Json& error = nullptr) {
  // error defaults to JSON null, so a successful reply still carries "error": null.
  return json_answer(Json{{"id", id}, {"result", result}, {"error", error}});
}

// The codes follow JSON-RPC 2.0: -32700 parse error, -32601 unknown method, -32602 invalid params.
// The result is null whenever an error is set.
HttpResponse rpc_error(const Json& id, int code, const char* message) {
  return rpc_reply(id, nullptr, Json{{"code", code}, {"message", message}});
}

// Wraps the content in a fixed page shell whose title reads "OpenWrt - <title> - LuCI"; the status
// is the caller's.
HttpResponse luci_page(int status, const std::string& title, const std::string& content) {
  HttpResponse response;
  response.status = status;
  response.content_type = "text/html; charset=UTF-8";
  response.body =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>OpenWrt - " +
      title +
      " - LuCI</title>\n"
      "<link rel=\"stylesheet\" href=\"/luci-static/bootstrap/cascade.css\">\n"
      "<script src=\"/luci-static/resources/cbi.js\"></script>\n</head>\n<body>\n<header><a "
      "class=\"brand\" href=\"/\">OpenWrt</a></header>\n<div id=\"maincontent\">\n" +
      content +
      "\n</div>\n<footer><a href=\"https://github.com/openwrt/luci\">Powered by LuCI "
      "openwrt-23.05 branch</a> / OpenWrt 23.05.2</footer>\n</body>\n</html>\n";
  return response;
}

}  // namespace

// Returned verbatim as exec's result; state_json parses it back into JSON.
std::string demo_board_output() {
  // ubus prints with tabs and a trailing newline.
  return "{\n\t\"kernel\": \"5.15.137\",\n\t\"hostname\": \"OpenWrt\",\n\t\"system\": \"ARMv8 "
         "Processor rev 4\",\n\t\"model\": \"Linksys E8450 (UBI)\",\n\t\"board_name\": "
         "\"linksys,e8450-ubi\",\n\t\"rootfs_type\": \"squashfs\",\n\t\"release\": {\n\t\t"
         "\"distribution\": \"OpenWrt\",\n\t\t\"version\": \"23.05.2\",\n\t\t\"revision\": "
         "\"r23630-842932a63d\",\n\t\t\"target\": \"mediatek/mt7622\",\n\t\t\"description\": "
         "\"OpenWrt 23.05.2 r23630-842932a63d\"\n\t}\n}\n";
}

// ARP rows follow ArpEntry's order: IP, hardware address, device.
LuciState demo_state(std::string username, std::string password) {
  LuciState state;
  state.username = std::move(username);
  state.password = std::move(password);
  state.board_output = demo_board_output();
  state.arp = {
      {"192.168.1.20", "a4:83:e7:1c:22:5b", "br-lan"},
      {"192.168.1.31", "3c:22:fb:90:4e:07", "wlan0"},
      {"192.168.1.42", "f0:18:98:6a:b1:c4", "phy1-ap0"},
      {"192.168.1.57", "00:e0:4c:68:01:9a", "eth0"},
  };
  return state;
}

LuciRouter::LuciRouter(LuciState state, std::function<void()> on_reboot)
    : on_reboot_(std::move(on_reboot)), state_(std::move(state)) {}

// Every handler captures this, so the router must outlive any server using the table. The three
// GET paths share one landing-page lambda; only POST reaches the RPC endpoints.
std::vector<Route> LuciRouter::request_table() {
  const auto page = [this](const HttpRequest& request) { return landing_page(request); };
  return {
      {"GET", "/", {}, page},
      {"GET", "/cgi-bin/luci", {}, page},
      {"GET", "/cgi-bin/luci/", {}, page},
      {"POST",
       "/cgi-bin/luci/rpc/auth",
       {},
       [this](const HttpRequest& request) { return auth_call(request); }},
      {"POST",
       "/cgi-bin/luci/rpc/sys",
       {},
       [this](const HttpRequest& request) { return sys_call(request); }},
  };
}

// Echoes the requested path in the page's dispatch message.
HttpResponse LuciRouter::not_found(const HttpRequest& request) const {
  return luci_page(404, "Not Found",
                   "<h2>Not Found</h2>\n<p>Sorry, the object you requested was not found.</p>\n"
                   "<p>Unable to dispatch: <code>" +
                       request.path + "</code></p>");
}

// Answers the same form for every GET; the form posts to /cgi-bin/luci/, which the table routes
// only for GET.
HttpResponse LuciRouter::landing_page(const HttpRequest&) const {
  return luci_page(200, "Login",
                   "<form method=\"post\" action=\"/cgi-bin/luci/\">\n<h2>Authorization "
                   "Required</h2>\n<input name=\"luci_username\" value=\"root\">\n<input "
                   "name=\"luci_password\" type=\"password\">\n<button>Login</button>\n</form>");
}

HttpResponse LuciRouter::auth_call(const HttpRequest& request) {
  std::lock_guard lock(mutex_);
  // With RPC off, the endpoint answers exactly like an unknown path, before the body is read.
  if (!state_.rpc_installed) return not_found(request);
  // Parsing without exceptions yields a discarded value on bad JSON. Valid JSON that is not an
  // object, such as an array, is treated as a parse error too, with a null id, since no id can be
  // read.
  const Json call = Json::parse(request.body, nullptr, false);
  if (call.is_discarded() || !call.is_object()) return rpc_error(nullptr, -32700, "Parse error.");
  // Defaults: a missing id is echoed as null. A missing method becomes "" and fails the method
  // check. Missing params become an empty array and fail the size check.
  const Json id = call.value("id", Json());
  const std::string method = call.value("method", "");
  const Json params = call.value("params", Json::array());
  if (method != "login") return rpc_error(id, -32601, "Method not found.");
  // Needs at least two strings; extra elements are ignored, so ["root", "x", 1] passes this check.
  if (!params.is_array() || params.size() < 2 || !params[0].is_string() || !params[1].is_string()) {
    return rpc_error(id, -32602, "Invalid params.");
  }
  // A refused login is not an error to LuCI: the token is simply null.
  if (params[0] != state_.username || params[1] != state_.password) return rpc_reply(id, nullptr);
  // Each accepted login adds a new token and earlier ones stay valid, so the set grows with every
  // login until expire_sessions.
  const std::string token = new_session_id();
  tokens_.insert(token);
  return rpc_reply(id, token);
}

HttpResponse LuciRouter::sys_call(const HttpRequest& request) {
  bool reboot = false;
  HttpResponse answer;
  {
    std::lock_guard lock(mutex_);
    if (!state_.rpc_installed) return not_found(request);
    // Checked before the body is parsed, so a call with an unknown token gets a plain-text 403 and
    // never a JSON-RPC reply.
    if (!tokens_.contains(request.query_value("auth"))) {
      return HttpResponse::plain_text(403, "Forbidden");
    }
    const Json call = Json::parse(request.body, nullptr, false);
    if (call.is_discarded() || !call.is_object()) {
      return rpc_error(nullptr, -32700, "Parse error.");
    }
    const Json id = call.value("id", Json());
    const std::string method = call.value("method", "");
    const Json params = call.value("params", Json::array());
    if (method == "exec") {
      if (!params.is_array() || params.empty() || !params[0].is_string()) {
        return rpc_error(id, -32602, "Invalid params.");
      }
      // Only the board command is known here; any other prints nothing, as a missing tool does
      // through a pipe.
      const std::string command = params[0].get<std::string>();
      // Any other command gets an empty string as its result, not an error.
      return rpc_reply(id, command == kBoardCommand ? state_.board_output : std::string());
    }
    if (method == "net.arptable") {
      Json rows = Json::array();
      for (const auto& entry : state_.arp) {
        // Keys mirror the /proc/net/arp column headings. Flags is 0x2 for a complete entry and 0x0
        // when the IP is empty, which ArpEntry uses for an incomplete one.
        rows.push_back({{"IP address", entry.ip},
                        {"HW type", "0x1"},
                        {"Flags", entry.ip.empty() ? "0x0" : "0x2"},
                        {"HW address", entry.hardware},
                        {"Mask", "*"},
                        {"Device", entry.device}});
      }
      return rpc_reply(id, rows);
    }
    // A constant, not taken from the state's board output.
    if (method == "hostname") return rpc_reply(id, "OpenWrt");
    // Any other unknown method is refused here; only "reboot" falls through.
    if (method != "reboot") return rpc_error(id, -32601, "Method not found.");
    // The count rises under the lock, before the callback runs, so a test reading the state after
    // the reply sees it.
    ++state_.reboots;
    reboot = true;
    // os.execute's status of "reboot": the command was started.
    answer = rpc_reply(id, 0);
  }
  // Called outside the lock: the simulator's callback restarts the server, whose boot hook calls
  // expire_sessions, which takes this same non-recursive mutex.
  if (reboot && on_reboot_) on_reboot_();
  return answer;
}

// Returns a copy taken under the lock.
LuciState LuciRouter::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

// The change runs while the lock is held, so it must not call back into this router.
void LuciRouter::mutate_state(const std::function<void(LuciState&)>& change) {
  std::lock_guard lock(mutex_);
  change(state_);
}

std::set<std::string> LuciRouter::session_tokens() const {
  std::lock_guard lock(mutex_);
  return tokens_;
}

void LuciRouter::expire_sessions() {
  std::lock_guard lock(mutex_);
  tokens_.clear();
}

// board_output is parsed so the endpoint nests it as JSON; text a test made invalid is sent as a
// plain string instead.
std::string LuciRouter::state_json() const {
  std::lock_guard lock(mutex_);
  Json arp = Json::array();
  for (const auto& entry : state_.arp) {
    arp.push_back({{"ip", entry.ip}, {"hardware", entry.hardware}, {"device", entry.device}});
  }
  const Json board = Json::parse(state_.board_output, nullptr, false);
  // Sessions are counted, never listed: the state endpoint is no place for a token.
  return Json{{"username", state_.username},
              {"board", board.is_discarded() ? Json(state_.board_output) : board},
              {"arp", arp},
              {"reboots", state_.reboots},
              {"rpcInstalled", state_.rpc_installed},
              {"sessions", tokens_.size()}}
      .dump();
}

}  // namespace quorvel::sim::luci
