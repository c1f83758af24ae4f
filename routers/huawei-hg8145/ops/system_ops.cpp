/*
 * Reads the router's identity and firmware details from its index variables and device-info page.
 * It restarts the router through a token-guarded form post. It reports a fixed idle timeout. It
 * fills the line-status record by probing the trace service from this computer. The reboot holds
 * the session's form-post lock while it reads the token and posts. It then marks the session
 * signed out but keeps the credentials, so the next request signs in again.
 */
#include "routers/huawei-hg8145/ops/system_ops.hpp"

#include "host/core/log.hpp"
#include "routers/common/form_encoding.hpp"
#include "routers/huawei-hg8145/ops/page_reads.hpp"

namespace quorvel::router::hg8145::ops {
namespace {

// The router stops answering while it goes down, so the reboot post gives up after five seconds.
constexpr std::uint64_t kRebootTimeoutMs = 5000;
constexpr std::uint64_t kTraceTimeoutMs = 2500;

// Returns the variable's value, or `fallback` when the name is missing or its value is empty. For
// example, an empty ProductName gives "HG8145".
std::string var_or(const std::map<std::string, std::string>& vars, const std::string& name,
                   std::string fallback) {
  const auto found = vars.find(name);
  return found == vars.end() || found->second.empty() ? fallback : found->second;
}

// Fields that the device page left blank read as "unknown".
std::string or_unknown(const std::string& value) {
  return value.empty() ? "unknown" : value;
}

}  // namespace

// Built once on the first call, as a function-local static, so every caller gets the same vector
// in this order.
const std::vector<Section>& hg8145_sections() {
  using enum Section;
  static const std::vector<Section> sections{
      overview,     wifi, devices,     system, admin, settings, dsl,
      speedtest,    mac,  portforward, dmz,    diag,  upnp,     sntp,
      wlanAdvanced, wps,  parental,    dns,    lan,   bindings, firmware};
  return sections;
}

// The model is the fixed prefix plus ProductName, followed by the ISP label of CfgMode in
// parentheses when CfgMode is set. With ProductName "HG8145V5" and no CfgMode, the model ends in
// "HG8145V5". The firmware version is left "unknown" here because getFirmwareInfo reads it.
RouterInfo detectRouter(Hg8145Session& session, const std::vector<Section>& offered) {
  const auto vars = fetch_index_vars(session);
  const std::string product = var_or(vars, "ProductName", "HG8145");
  std::string model = "Huawei EchoLife " + product;
  const std::string cfgMode = var_or(vars, "CfgMode", "");
  if (!cfgMode.empty()) model += " (" + isp_label(cfgMode) + ")";
  RouterInfo info;
  info.gatewayIp = session.gateway();
  info.manufacturer = "Huawei";
  info.model = model;
  info.firmwareVersion = "unknown";
  info.capabilities = RouterCapabilities{true, true, true, true, true, true, offered};
  return info;
}

// The device type comes from the device page's model name, and from the index variables only when
// that name is empty.
FirmwareInfo getFirmwareInfo(Hg8145Session& session) {
  const DeviceInfo device = fetch_device_info(session);
  const auto vars = fetch_index_vars(session);
  FirmwareInfo firmware;
  firmware.deviceType =
      !device.modelName.empty() ? device.modelName : var_or(vars, "ProductName", "Huawei HG8145");
  firmware.serialNumber = or_unknown(device.serialNumber);
  firmware.hardwareVersion = or_unknown(device.hardwareVersion);
  firmware.softwareVersion = or_unknown(device.softwareVersion);
  // bootVersion carries the device page's release time.
  firmware.bootVersion = or_unknown(device.releaseTime);
  return firmware;
}

void rebootRouter(Hg8145Session& session) {
  // Held from the token read through the post, so no other form post uses or replaces the token in
  // between.
  const auto posting = session.hold_form_posts();
  // When no token can be read, the post still goes out with an empty token.
  const std::string token =
      fetch_ont_token(session, "/html/bbsp/ipincoming/ipincoming.asp").value_or("");
  try {
    (void)session.send_direct(
        {"POST",
         "/html/ssmp/accoutcfg/set.cgi?x=InternetGatewayDevice.X_HW_DEBUG.SMP.DM.ResetBoard"
         "&RequestFile=html/bbsp/ipincoming/ipincoming.asp",
         {{"Content-Type", "application/x-www-form-urlencoded"},
          {"Referer", session.url("/html/ssmp/accoutcfg/ontmngt.asp")}},
         form_urlencode(FormPairs{{"x.X_HW_Token", token}}),
         kRebootTimeoutMs});
  } catch (const std::exception& error) {
    // The router drops the connection as it goes down; that is the restart, not a failure.
    log::debug(std::string("[HG8145] reboot post: ") + error.what());
  }
  // The credentials stay: the first request after the restart signs in again by itself.
  session.drop_session();
}

// Always ten; the session is not consulted.
int getIdleTimeout(Hg8145Session&) {
  return 10;
}

DslInfo getDslInfo(Hg8145Session& session) {
  http::HttpRequest request;
  request.method = "GET";
  request.url = session.trace_url();
  request.headers = {{"Accept", "text/plain, */*"}};
  request.timeout_ms = kTraceTimeoutMs;
  // A public service: its certificate is checked like any other.
  request.accept_invalid_certs = false;
  bool online = false;
  TraceAnswer trace;
  try {
    const auto answer = http::perform(session.http(), request);
    // Online needs status 200 and a non-empty body. A thrown transport error leaves it false, so a
    // failed probe reads "Down".
    online = answer.status == 200 && !answer.body.empty();
    if (online) trace = parse_trace(answer.body);
    log::debug("[HG8145] internet probe: status " + std::to_string(answer.status));
  } catch (const std::exception& error) {
    log::debug(std::string("[HG8145] internet probe failed: ") + error.what());
  }
  DslInfo line;
  line.lineStatus = online ? "Up" : "Down";
  // The profile is left unset when the trace gave no address. A colo of "FRA" gives the mode
  // "Fiber · FRA".
  if (!trace.ip.empty()) line.profile = trace.ip;
  line.mode = trace.colo.empty() ? "Fiber" : "Fiber \u00b7 " + trace.colo;
  return line;
}

}  // namespace quorvel::router::hg8145::ops
