#include "host/system/net_usage.hpp"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "host/core/ascii.hpp"

namespace quorvel {
namespace {

// After "name:" come 8 receive columns (bytes first) and 8 transmit columns (bytes first).
constexpr std::size_t kCounterColumns = 16;
constexpr std::size_t kReceivedBytes = 0;
constexpr std::size_t kSentBytes = 8;

std::optional<std::uint64_t> parse_counter(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> columns_of(std::string_view text) {
  std::vector<std::string_view> columns;
  while (true) {
    text = trim(text);
    if (text.empty()) return columns;
    const auto end = text.find_first_of(" \t");
    columns.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return columns;
    text.remove_prefix(end);
  }
}

}  // namespace

Json NetUsage::to_json() const {
  Json out = Json::object();
  out["rx"] = rx;
  out["tx"] = tx;
  return out;
}

NetUsage net_usage_from_device_table(std::string_view table) {
  NetUsage usage;
  std::istringstream lines{std::string(table)};
  std::string line;
  while (std::getline(lines, line)) {
    // The two header lines have no "name:" prefix worth counting: their first column is text.
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    const auto name = trim(std::string_view(line).substr(0, colon));
    if (name.empty() || name == "lo") continue;
    const auto columns = columns_of(std::string_view(line).substr(colon + 1));
    if (columns.size() < kCounterColumns) continue;
    const auto received = parse_counter(columns[kReceivedBytes]);
    const auto sent = parse_counter(columns[kSentBytes]);
    if (!received || !sent) continue;
    usage.rx += *received;
    usage.tx += *sent;
  }
  return usage;
}

NetUsage net_usage() {
  std::ifstream file("/proc/net/dev");
  if (!file) return {};
  std::ostringstream table;
  table << file.rdbuf();
  return net_usage_from_device_table(table.str());
}

}  // namespace quorvel
