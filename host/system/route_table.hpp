#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// One usable line of a kernel routing table in the format of /proc/net/route. Addresses and masks
// are the hexadecimal words the kernel writes: the address's bytes as they lie in memory on this
// machine (network order), so they compare directly with in_addr::s_addr.
struct RouteEntry {
  std::string_view device;
  std::uint32_t destination = 0;
  std::uint32_t gateway = 0;
  unsigned flags = 0;
  std::uint32_t metric = 0;
  std::uint32_t mask = 0;
};

inline constexpr unsigned kRouteUp = 0x1;       // RTF_UP
inline constexpr unsigned kRouteGateway = 0x2;  // RTF_GATEWAY

// The routes of the table; the header and lines that do not read as a route are left out. The
// entries view `table`, which must outlive them.
std::vector<RouteEntry> route_entries(std::string_view table);

// The white-space separated fields of one line of a kernel table, and the lines of a table.
std::vector<std::string_view> table_fields(std::string_view line);
std::vector<std::string_view> table_lines(std::string_view table);

// A number field of a kernel table, whole or nothing; hexadecimal fields may carry "0x".
template <class T>
std::optional<T> table_number(std::string_view text, int base) {
  if (base == 16 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
  }
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// An IPv4 address held as the kernel tables write it, as dotted text.
std::string ipv4_text(std::uint32_t in_memory_order);

// The whole of a small kernel table such as /proc/net/route; empty when it cannot be read.
std::string read_kernel_table(const char* path);

}  // namespace quorvel
