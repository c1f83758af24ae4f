/*
 * Turns the HG8145's single-purpose pages into values by matching their text: the main frame's
 * script variables, the device-information record read by position, a form's token, and the trace
 * service's key=value lines, plus a fixed table of provider labels. The readers share no state
 * beyond regexes that are compiled once as function-local statics, so they can be called in any
 * order.
 */
#include "routers/huawei-hg8145/data/router_pages.hpp"

#include "host/core/ascii.hpp"
#include "routers/common/regex.hpp"
#include "routers/huawei-hg8145/data/page_script.hpp"

namespace quorvel::router::hg8145 {

std::map<std::string, std::string> parse_index_vars(std::string_view page) {
  static const Regex assignment(
      R"re(var\s+([A-Za-z_$][A-Za-z0-9_$]*)\s*=\s*(?:'([^'\r\n]*)'|"([^"\r\n]*)")\s*;)re");
  std::map<std::string, std::string> vars;
  for (const auto& match : assignment.find_all(page)) {
    // Group 2 is the single-quoted value and group 3 the double-quoted one. Testing whether group
    // 2 took part, rather than whether it is empty, keeps `var a = '';` as "" instead of falling
    // through to group 3.
    const std::string value = match.groups[2] ? *match.groups[2] : match.group(3);
    // emplace leaves an existing name alone, so for `var a='x'; var a='y';` the map keeps "x".
    vars.emplace(match.group(1), value);
  }
  return vars;
}

std::optional<DeviceInfo> parse_device_info(std::string_view page) {
  // The record is one call closed by ");" and its values hold no ")" of their own, so the first
  // ")" before a ";" ends it.
  static const Regex call(R"(new\s*stDeviceInfo\s*\(([\s\S]*?)\)\s*;)");
  const auto match = call.find(page);
  if (!match) return std::nullopt;
  const auto values = script_values(match->group(1));
  const auto at = [&](std::size_t index) {
    return index < values.size() ? values[index] : std::string();
  };
  // Position 0 is skipped and the fields start at value 1. A call with fewer values gives empty
  // strings for the positions it lacks instead of failing.
  return DeviceInfo{at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9)};
}

std::optional<std::string> parse_ont_token(std::string_view page) {
  static const Regex by_id(R"(\bid\s*=\s*(['"])hwonttoken\1\s+value\s*=\s*(['"])([^'"]*)\2)",
                           Regex::kCaseless);
  static const Regex by_name(R"(\bname\s*=\s*(['"])onttoken\1[^>]*?\bvalue\s*=\s*(['"])([^'"]*)\2)",
                             Regex::kCaseless);
  // The whole page is searched for the id pattern before the name pattern is tried. Within each
  // pattern, the first non-empty value wins, so an empty hwonttoken value falls through to later
  // matches.
  for (const Regex* pattern : {&by_id, &by_name}) {
    for (const auto& match : pattern->find_all(page)) {
      if (!match.group(3).empty()) return match.group(3);
    }
  }
  return std::nullopt;
}

std::string isp_label(std::string_view cfgMode) {
  std::string upper(cfgMode);
  // Only ASCII letters are folded, so "tedata2" and "TEDATA2" both give "TEData".
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (upper == "TEDATA2" || upper == "TEDATA") return "TEData";
  if (upper == "WE" || upper == "WEEGYPT") return "WE Egypt";
  if (upper == "VODAFONE") return "Vodafone";
  if (upper == "ETISALAT") return "Etisalat";
  // Unknown modes return the text as passed in, not the upper-cased copy.
  return std::string(cfgMode);
}

TraceAnswer parse_trace(std::string_view body) {
  TraceAnswer answer;
  std::size_t start = 0;
  while (start < body.size()) {
    std::size_t end = body.find('\n', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view line = trim(body.substr(start, end - start));
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
      // The key is everything before '=' exactly as written, so "ip = 1" does not set ip. A
      // repeated key keeps its last value.
      const std::string_view key = line.substr(0, equals);
      const std::string value(trim(line.substr(equals + 1)));
      if (key == "ip") answer.ip = value;
      if (key == "colo") answer.colo = value;
      if (key == "loc") answer.loc = value;
    }
    // After the last line, end + 1 passes the end of the body and the loop stops.
    start = end + 1;
  }
  return answer;
}

}  // namespace quorvel::router::hg8145
