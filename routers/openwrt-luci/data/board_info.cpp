/*
 * Parses the JSON printed by the board command into a BoardInfo. It takes model, system and kernel
 * from the top level and the three release fields from the nested release object.
 */
#include "routers/openwrt-luci/data/board_info.hpp"

#include "host/core/json.hpp"

namespace quorvel::router::openwrt {
namespace {

std::optional<std::string> text_member(const Json& object, const char* name) {
  const auto member = object.find(name);
  if (member == object.end() || !member->is_string()) return std::nullopt;
  return member->get<std::string>();
}

}  // namespace

std::optional<BoardInfo> read_board_info(std::string_view output) {
  // With exceptions off, malformed text becomes a discarded value instead of a throw.
  const Json parsed = Json::parse(output.begin(), output.end(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  BoardInfo board;
  board.model = text_member(parsed, "model");
  board.system = text_member(parsed, "system");
  board.kernel = text_member(parsed, "kernel");
  // A missing or non-object release leaves distribution, version and description empty; "{}" still
  // gives a BoardInfo with every field empty.
  if (const auto release = parsed.find("release");
      release != parsed.end() && release->is_object()) {
    board.distribution = text_member(*release, "distribution");
    board.version = text_member(*release, "version");
    board.description = text_member(*release, "description");
  }
  return board;
}

}  // namespace quorvel::router::openwrt
