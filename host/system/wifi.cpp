#include "host/system/wifi.hpp"

#include <sstream>

#include "host/core/ascii.hpp"
#include "host/core/command_error.hpp"
#include "host/core/log.hpp"
#include "host/core/utf8.hpp"
#include "host/system/process_runner.hpp"

namespace quorvel {
namespace {

constexpr auto kIwgetidLimit = std::chrono::seconds(5);
constexpr auto kListLimit = std::chrono::seconds(15);
// nmcli waits up to 90 s for an activation by itself.
constexpr auto kJoinLimit = std::chrono::seconds(100);

ProcessResult run_tool(const std::string& tool_name, ProcessRequest request) {
  try {
    return run_process(request);
  } catch (const SpawnError& e) {
    throw PlainCommandError(tool_name + " spawn: " + e.what());
  }
}

// A tool that echoed its input would otherwise carry the password into the answer, and from there
// into the dispatcher's failure log.
std::string without_secret(std::string text, const std::string& secret) {
  if (secret.empty()) return text;
  for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
    text.replace(at, secret.size(), "********");
  }
  return text;
}

// With --ask nmcli echoes its password prompt with one mask character per typed character, then
// erases the line with a terminal escape; neither belongs in a message for the user.
std::string without_prompt(std::string_view text) {
  std::string kept;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    for (auto esc = line.find("\x1b["); esc != std::string::npos; esc = line.find("\x1b[", esc)) {
      const auto end = line.find_first_of("ABCDEFGHJKSTfmnsu", esc + 2);
      line.erase(esc, end == std::string::npos ? std::string::npos : end - esc + 1);
    }
    if (line.starts_with("Password:")) continue;
    if (!kept.empty()) kept += '\n';
    kept += line;
  }
  return kept;
}

std::string tool_text(const ProcessResult& run, const std::string& password) {
  std::string text(trim(without_prompt(utf8_lossy(run.out + run.err))));
  if (text.empty() && run.timed_out) text = "nmcli did not finish in time and was stopped";
  if (text.empty()) {
    text = "nmcli failed with status " + (run.exit_code ? std::to_string(*run.exit_code) : "?");
  }
  return without_secret(std::move(text), password);
}

// nmcli's terse output escapes ':' and '\' inside values with a backslash.
std::vector<std::string> terse_fields(std::string_view line) {
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) {
      fields.back() += line[++i];
    } else if (line[i] == ':') {
      fields.emplace_back();
    } else {
      fields.back() += line[i];
    }
  }
  return fields;
}

}  // namespace

std::vector<std::string> wifi_devices_from_listing(std::string_view listing) {
  std::vector<std::string> devices;
  std::istringstream lines{std::string(listing)};
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto fields = terse_fields(line);
    if (fields.size() == 2 && fields[1] == "wifi" && !fields[0].empty()) {
      devices.push_back(fields[0]);
    }
  }
  return devices;
}

std::optional<std::string> current_ssid(const SystemTools& tools) {
  // With -r iwgetid prints the bare network name of the first wireless interface that has one, and
  // nothing (with a failure status) on a computer without Wi-Fi or not associated.
  const auto run = run_tool("iwgetid", ProcessRequest{{tools.iwgetid, "-r"}, {}, kIwgetidLimit});
  if (!run.succeeded()) return std::nullopt;
  std::string name(trim(utf8_lossy(run.out)));
  if (name.empty()) return std::nullopt;
  return name;
}

std::string wifi_reconnect(const SystemTools& tools, const std::string& ssid,
                           const std::string& password) {
  const std::string name(trim(ssid));
  if (name.empty()) throw PlainCommandError("system_wifi_reconnect: empty SSID");
  // The name is handed to nmcli as an operand; one that starts with "-" would be read as an
  // option (as a ping host would).
  if (name.front() == '-') {
    throw PlainCommandError("system_wifi_reconnect: SSID must not start with \"-\"");
  }

  const auto listing = run_tool(
      "nmcli", ProcessRequest{{tools.nmcli, "-t", "-f", "DEVICE,TYPE", "device"}, {}, kListLimit});
  if (!listing.succeeded()) throw PlainCommandError(tool_text(listing, password));
  const auto devices = wifi_devices_from_listing(utf8_lossy(listing.out));
  if (devices.empty()) throw PlainCommandError("no Wi-Fi interface found");

  // With --ask nmcli reads the password it needs from standard input, so the password never
  // appears in the process list the way a "password" argument would.
  std::string last_failure;
  for (const auto& device : devices) {
    log::debug("joining a Wi-Fi network on " + device);
    const auto join = run_tool("nmcli", ProcessRequest{{tools.nmcli, "--ask", "device", "wifi",
                                                        "connect", name, "ifname", device},
                                                       password + "\n",
                                                       kJoinLimit});
    if (join.succeeded()) return "Joined " + name + " on " + device;
    last_failure = tool_text(join, password);
  }
  throw PlainCommandError(last_failure);
}

}  // namespace quorvel
