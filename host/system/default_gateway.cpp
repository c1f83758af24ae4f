#include "host/system/default_gateway.hpp"

#include <arpa/inet.h>

#include <charconv>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

namespace quorvel {
namespace {

constexpr unsigned kRouteUp = 0x1;       // RTF_UP
constexpr unsigned kRouteGateway = 0x2;  // RTF_GATEWAY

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

template <class T>
std::optional<T> parse_number(std::string_view text, int base) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> default_gateway_from_route_table(std::string_view table) {
  // Columns: Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT; addresses are
  // hexadecimal in the kernel's (network) byte order as read from memory.
  std::optional<std::string> best;
  std::uint32_t best_metric = std::numeric_limits<std::uint32_t>::max();
  std::istringstream lines{std::string(table)};
  std::string line;
  while (std::getline(lines, line)) {
    const auto fields = fields_of(line);
    if (fields.size() < 8) continue;
    const auto destination = parse_number<std::uint32_t>(fields[1], 16);
    const auto gateway = parse_number<std::uint32_t>(fields[2], 16);
    const auto flags = parse_number<unsigned>(fields[3], 16);
    const auto metric = parse_number<std::uint32_t>(fields[6], 10);
    const auto mask = parse_number<std::uint32_t>(fields[7], 16);
    if (!destination || !gateway || !flags || !metric || !mask) continue;  // the header, or junk
    if (*destination != 0 || *mask != 0 || *gateway == 0) continue;
    if ((*flags & (kRouteUp | kRouteGateway)) != (kRouteUp | kRouteGateway)) continue;
    if (best && *metric >= best_metric) continue;

    // The hexadecimal word is the address's bytes as they lie in memory on this machine.
    in_addr address{};
    address.s_addr = *gateway;
    char text[INET_ADDRSTRLEN] = {};
    if (::inet_ntop(AF_INET, &address, text, sizeof text) == nullptr) continue;
    best = text;
    best_metric = *metric;
  }
  return best;
}

std::optional<std::string> default_gateway() {
  std::ifstream file("/proc/net/route");
  if (!file) return std::nullopt;
  std::ostringstream table;
  table << file.rdbuf();
  return default_gateway_from_route_table(table.str());
}

}  // namespace quorvel
