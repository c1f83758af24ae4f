/*
 * Splits kernel text tables into lines and white-space fields, and parses the IPv4 routing table
 * on top of those two helpers. It also formats addresses and reads a table file whole.
 * route_entries returns views into the caller's text rather than copies.
 */
#include "host/system/route_table.hpp"

#include <arpa/inet.h>

#include <fstream>
#include <optional>
#include <sstream>

namespace quorvel {

std::vector<std::string_view> table_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t pos = 0;
  while (true) {
    // Only spaces and tabs separate fields and runs of them collapse, so "  a\t b" gives "a" and
    // "b" and never an empty field.
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string_view::npos) break;
    const auto end = line.find_first_of(" \t", pos);
    fields.push_back(line.substr(pos, end == std::string_view::npos ? end : end - pos));
    if (end == std::string_view::npos) break;
    pos = end;
  }
  return fields;
}

std::vector<std::string_view> table_lines(std::string_view table) {
  std::vector<std::string_view> lines;
  // A trailing newline adds no empty last line, since the loop stops once the text is used up;
  // "a\n\nb" still yields an empty middle line.
  while (!table.empty()) {
    const auto end = table.find('\n');
    lines.push_back(table.substr(0, end));
    if (end == std::string_view::npos) break;
    table.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<RouteEntry> route_entries(std::string_view table) {
  // Columns: Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT.
  std::vector<RouteEntry> entries;
  for (const auto line : table_lines(table)) {
    const auto fields = table_fields(line);
    if (fields.size() < 8) continue;
    const auto destination = table_number<std::uint32_t>(fields[1], 16);
    const auto gateway = table_number<std::uint32_t>(fields[2], 16);
    const auto flags = table_number<unsigned>(fields[3], 16);
    const auto metric = table_number<std::uint32_t>(fields[6], 10);
    const auto mask = table_number<std::uint32_t>(fields[7], 16);
    if (!destination || !gateway || !flags || !metric || !mask) continue;  // the header, or junk
    entries.push_back({fields[0], *destination, *gateway, *flags, *metric, *mask});
  }
  return entries;
}

std::string ipv4_text(std::uint32_t in_memory_order) {
  in_addr address{};
  address.s_addr = in_memory_order;
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &address, text, sizeof text);
  return text;
}

std::string read_kernel_table(const char* path) {
  std::ifstream file(path);
  // An unopenable file and an empty one both give an empty string.
  if (!file) return {};
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace quorvel
