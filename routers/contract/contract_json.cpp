#include "routers/contract/contract_json.hpp"

namespace quorvel::router {

namespace detail {

void shape_error(const std::string& path, const std::string& why) {
  throw JsonShapeError((path.empty() ? std::string("value") : path) + " " + why);
}

std::string member_path(const std::string& path, std::string_view name) {
  return path.empty() ? std::string(name) : path + "." + std::string(name);
}

}  // namespace detail

// The week has seven days, Sunday first; a router would store any other number as it came.
void check_values(const ParentalEntry& entry, const std::string& path) {
  for (std::size_t i = 0; i < entry.daysOfWeek.size(); ++i) {
    if (entry.daysOfWeek[i] < 0 || entry.daysOfWeek[i] > 6) {
      detail::shape_error(detail::member_path(path, "daysOfWeek") + "[" + std::to_string(i) + "]",
                          "must be a day from 0 (Sunday) to 6 (Saturday)");
    }
  }
}

}  // namespace quorvel::router
