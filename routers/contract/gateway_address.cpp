#include "routers/contract/gateway_address.hpp"

#include <array>
#include <cctype>

namespace quorvel::router {
namespace {

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // Only the address character is lowered, so the prefix must already be lowercase, as both
    // scheme literals are.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string normalize_gateway_address(std::string_view address) {
  for (std::string_view scheme : std::array<std::string_view, 2>{"http://", "https://"}) {
    if (starts_with_ignoring_case(address, scheme)) {
      address.remove_prefix(scheme.size());
      break;
    }
  }
  while (!address.empty() && address.back() == '/') address.remove_suffix(1);
  return std::string(address);
}

}  // namespace quorvel::router
