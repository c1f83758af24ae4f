/*
 * Parses the address as IPv4 first, taking any 127.x.x.x, and otherwise as IPv6, where only ::1
 * counts; text that parses as neither is not loopback.
 */
#include "sim/common/loopback.hpp"

#include <arpa/inet.h>

namespace quorvel::sim {

bool is_loopback_address(const std::string& address) {
  in_addr v4{};
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
    return (ntohl(v4.s_addr) >> 24) == 127;
  }
  in6_addr v6{};
  return inet_pton(AF_INET6, address.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

}  // namespace quorvel::sim
