/*
 * Picks a family's handler by scanning its routes in table order for the first one with the same
 * method and the exact path whose every listed query value equals the request's; extra query
 * parameters in the request are ignored.
 */
#include "sim/common/request_table.hpp"

#include <algorithm>

namespace quorvel::sim {

namespace {

bool matches(const Route& route, const HttpRequest& request) {
  return route.method == request.method && route.path == request.path &&
         std::all_of(route.query.begin(), route.query.end(), [&](const auto& wanted) {
           return request.query_value(wanted.first) == wanted.second;
         });
}

}  // namespace

const Route* find_route(const std::vector<Route>& table, const HttpRequest& request) {
  const auto row = std::find_if(table.begin(), table.end(),
                                [&](const Route& route) { return matches(route, request); });
  return row == table.end() ? nullptr : &*row;
}

}  // namespace quorvel::sim
