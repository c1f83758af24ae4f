/*
 * Totals the bytes this computer has received and sent, using the kernel's per-interface counter
 * table under a chosen root. net_usage reads proc/net/dev and asks outside_interfaces for a name
 * filter. That filter accepts physical devices under sys/class/net or, failing those, interfaces
 * with an up default route. net_usage_from_device_table then adds up the two byte columns of each
 * accepted row.
 */
#include "host/system/net_usage.hpp"

#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "host/core/ascii.hpp"
#include "host/system/route_table.hpp"

namespace quorvel {
namespace {

// After "name:" come 8 receive columns (bytes first) and 8 transmit columns (bytes first).
constexpr std::size_t kCounterColumns = 16;
constexpr std::size_t kReceivedBytes = 0;
constexpr std::size_t kSentBytes = 8;

std::string read_table(const std::filesystem::path& path) {
  return read_kernel_table(path.c_str());
}

}  // namespace

Json NetUsage::to_json() const {
  Json out = Json::object();
  out["rx"] = rx;
  out["tx"] = tx;
  return out;
}

NetUsage net_usage_from_device_table(std::string_view table, const InterfaceFilter& counted) {
  NetUsage usage;
  for (const auto line : table_lines(table)) {
    // The two header lines have no "name:" prefix worth counting: their first column is text.
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const auto name = trim(line.substr(0, colon));
    if (name.empty() || name == "lo" || !counted(name)) continue;
    const auto columns = table_fields(line.substr(colon + 1));
    if (columns.size() < kCounterColumns) continue;
    // For a row "eth0: 1500 12 0 0 0 0 0 0 900 9 0 0 0 0 0 0", columns[0] gives 1500 received and
    // columns[8] gives 900 sent.
    const auto received = table_number<std::uint64_t>(columns[kReceivedBytes], 10);
    const auto sent = table_number<std::uint64_t>(columns[kSentBytes], 10);
    // A row with either byte field non-numeric adds nothing, so rx and tx always come from the
    // same rows.
    if (!received || !sent) continue;
    usage.rx += *received;
    usage.tx += *sent;
  }
  return usage;
}

InterfaceFilter outside_interfaces(const std::filesystem::path& root,
                                   std::string_view route_table) {
  const auto devices = root / "sys/class/net";
  std::set<std::string, std::less<>> physical;
  std::error_code error;
  for (std::filesystem::directory_iterator it(devices, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code ignored;
    if (std::filesystem::exists(it->path() / "device", ignored)) {
      physical.insert(it->path().filename().string());
    }
  }
  // Once any physical device is found the route table is not consulted; an unreadable
  // sys/class/net leaves the set empty and falls through to it.
  if (!physical.empty()) {
    return
        [physical = std::move(physical)](std::string_view name) { return physical.contains(name); };
  }
  std::set<std::string, std::less<>> routed;
  for (const auto& route : route_entries(route_table)) {
    // Names are copied into owned strings, so the returned filter does not depend on route_table's
    // text staying alive.
    if (route.destination == 0 && route.mask == 0 && (route.flags & kRouteUp) != 0) {
      routed.emplace(route.device);
    }
  }
  // With no up default route either, the filter accepts nothing and the totals stay zero.
  return [routed = std::move(routed)](std::string_view name) { return routed.contains(name); };
}

NetUsage net_usage(const std::filesystem::path& root) {
  const std::string table = read_table(root / "proc/net/dev");
  if (table.empty()) return {};
  return net_usage_from_device_table(table,
                                     outside_interfaces(root, read_table(root / "proc/net/route")));
}

}  // namespace quorvel
