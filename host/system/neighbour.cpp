#include "host/system/neighbour.hpp"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

namespace quorvel {
namespace {

constexpr unsigned kRouteUp = 0x1;        // RTF_UP
constexpr unsigned kRouteGateway = 0x2;   // RTF_GATEWAY
constexpr unsigned kNeighbourDone = 0x2;  // ATF_COM: the hardware address is known

std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t pos = 0;
  while (true) {
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string_view::npos) break;
    const auto end = line.find_first_of(" \t", pos);
    fields.push_back(line.substr(pos, end == std::string_view::npos ? end : end - pos));
    if (end == std::string_view::npos) break;
    pos = end;
  }
  return fields;
}

std::vector<std::string_view> lines_of(std::string_view table) {
  std::vector<std::string_view> lines;
  while (!table.empty()) {
    const auto end = table.find('\n');
    lines.push_back(table.substr(0, end));
    if (end == std::string_view::npos) break;
    table.remove_prefix(end + 1);
  }
  return lines;
}

template <class T>
std::optional<T> parse_number(std::string_view text, int base) {
  if (base == 16 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
  }
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The address as the kernel tables write it: its bytes as they lie in memory on this machine.
std::optional<std::uint32_t> ipv4_in_memory_order(std::string_view address) {
  in_addr parsed{};
  if (::inet_pton(AF_INET, std::string(address).c_str(), &parsed) != 1) return std::nullopt;
  return parsed.s_addr;
}

std::string ipv4_text(std::uint32_t in_memory_order) {
  in_addr address{};
  address.s_addr = in_memory_order;
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &address, text, sizeof text);
  return text;
}

int prefix_length(std::uint32_t in_memory_order_mask) {
  return __builtin_popcount(in_memory_order_mask);
}

// Six pairs of hexadecimal digits separated by colons, not all zero (what an unresolved entry
// shows), in lower case.
std::optional<std::string> hardware_address(std::string_view text) {
  if (text.size() != 17) return std::nullopt;
  std::string out;
  bool all_zero = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i % 3 == 2) {
      if (c != ':') return std::nullopt;
    } else {
      if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
      if (c != '0') all_zero = false;
    }
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  if (all_zero) return std::nullopt;
  return out;
}

std::string read_file(const char* path) {
  std::ifstream file(path);
  if (!file) return {};
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

std::optional<NextHop> next_hop_from_route_table(std::string_view table, std::string_view address) {
  const auto target = ipv4_in_memory_order(address);
  if (!target) return std::nullopt;
  // Columns: Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT.
  std::optional<NextHop> best;
  int best_prefix = -1;
  std::uint32_t best_metric = 0;
  for (const auto line : lines_of(table)) {
    const auto fields = fields_of(line);
    if (fields.size() < 8) continue;
    const auto destination = parse_number<std::uint32_t>(fields[1], 16);
    const auto gateway = parse_number<std::uint32_t>(fields[2], 16);
    const auto flags = parse_number<unsigned>(fields[3], 16);
    const auto metric = parse_number<std::uint32_t>(fields[6], 10);
    const auto mask = parse_number<std::uint32_t>(fields[7], 16);
    if (!destination || !gateway || !flags || !metric || !mask) continue;  // the header, or junk
    if ((*flags & kRouteUp) == 0 || (*target & *mask) != *destination) continue;
    const int prefix = prefix_length(*mask);
    if (prefix < best_prefix || (prefix == best_prefix && *metric >= best_metric)) continue;
    const bool via_gateway = (*flags & kRouteGateway) != 0 && *gateway != 0;
    best = NextHop{via_gateway ? ipv4_text(*gateway) : ipv4_text(*target), std::string(fields[0])};
    best_prefix = prefix;
    best_metric = *metric;
  }
  return best;
}

std::optional<std::string> neighbour_mac_from_arp_table(std::string_view table,
                                                        std::string_view address,
                                                        std::string_view device) {
  const auto target = ipv4_in_memory_order(address);
  if (!target) return std::nullopt;
  // Columns: IP address, HW type, Flags, HW address, Mask, Device.
  std::optional<std::string> found;
  for (const auto line : lines_of(table)) {
    const auto fields = fields_of(line);
    if (fields.size() < 6) continue;
    const auto entry = ipv4_in_memory_order(fields[0]);
    const auto flags = parse_number<unsigned>(fields[2], 16);
    if (!entry || *entry != *target || !flags || (*flags & kNeighbourDone) == 0) continue;
    const auto mac = hardware_address(fields[3]);
    if (!mac) continue;
    if (device.empty() || fields[5] == device) return mac;
    // An entry on another link is the same address elsewhere: used only when the route's own
    // link has none.
    if (!found) found = mac;
  }
  return found;
}

std::optional<std::string> neighbour_mac(std::string_view address) {
  const auto target = ipv4_in_memory_order(address);
  // 127.0.0.0/8 is this computer itself; no box on any link can stand in for it.
  if (!target || (ntohl(*target) >> 24) == 127) return std::nullopt;
  const auto hop = next_hop_from_route_table(read_file("/proc/net/route"), address);
  if (!hop) return std::nullopt;
  return neighbour_mac_from_arp_table(read_file("/proc/net/arp"), hop->address, hop->device);
}

}  // namespace quorvel
