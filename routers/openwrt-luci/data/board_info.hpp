#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::router::openwrt {

// The members of `ubus call system board` the console shows; each absent when the router leaves
// it out or gives something other than text.
struct BoardInfo {
  std::optional<std::string> model;
  std::optional<std::string> system;
  std::optional<std::string> kernel;
  std::optional<std::string> distribution;  // release.distribution
  std::optional<std::string> version;       // release.version
  std::optional<std::string> description;   // release.description

  bool operator==(const BoardInfo&) const = default;
};

// The board description printed by the command; none when the output is not a JSON object
// (ubus missing, a shell error, a cut output).
[[nodiscard]] std::optional<BoardInfo> read_board_info(std::string_view output);

}  // namespace quorvel::router::openwrt
