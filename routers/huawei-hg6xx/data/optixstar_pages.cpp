/*
 * Parses two OptiXstar answers, the login token and the device page's identity fields, from text
 * the caller has already fetched.
 */
#include "routers/huawei-hg6xx/data/optixstar_pages.hpp"

#include "host/core/ascii.hpp"
#include "routers/common/regex.hpp"

namespace quorvel::router::hg6xx {
namespace {

bool is_quote(char c) {
  return c == '"' || c == '\'';
}

}  // namespace

// Redirect statuses count as success here. A body of just two quotes is trimmed to empty after the
// quotes go and yields none.
std::optional<std::string> read_optixstar_token(int status, std::string_view body) {
  if (status < 200 || status > 399) return std::nullopt;
  std::string_view token = trim(body);
  if (!token.empty() && is_quote(token.front())) token.remove_prefix(1);
  if (!token.empty() && is_quote(token.back())) token.remove_suffix(1);
  if (token.empty()) return std::nullopt;
  return std::string(token);
}

OptixstarIdentity read_optixstar_identity(std::string_view page) {
  // Built once on first use. The capture stops at the first character outside its class, so "SN:
  // 'ABC-12'" gives ABC-12.
  static const Regex serial(R"re((?:SN|SerialNumber|DeviceSN)\s*[:=]\s*["']?([A-Za-z0-9_-]+))re",
                            Regex::kCaseless);
  static const Regex version(
      R"re((?:SoftwareVersion|HardwareVersion|Software Version)\s*[:=]\s*["']?([A-Za-z0-9._-]+))re",
      Regex::kCaseless);
  OptixstarIdentity identity;
  if (const auto match = serial.find(page)) identity.serialNumber = match->group(1);
  if (const auto match = version.find(page)) identity.softwareVersion = match->group(1);
  return identity;
}

}  // namespace quorvel::router::hg6xx
