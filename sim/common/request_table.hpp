#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sim/common/http_exchange.hpp"

namespace quorvel::sim {

// Answers one request. Runs on one of the server's threads, several at a time: the family
// guards its own state.
using RequestHandler = std::function<HttpResponse(const HttpRequest&)>;

// One row of a family's request table. Routers that serve everything from one path and pick the
// page by query parameters (many do) name those parameters' values in `query`.
struct Route {
  std::string method;  // "GET", "POST", …
  std::string path;    // matched exactly, without the query
  // Parameter values the query must carry. An empty value also matches an absent parameter, as
  // router firmware reads the two alike.
  FormPairs query;
  RequestHandler handler;
};

// The first row of the table the request matches, in table order; none when no row does.
const Route* find_route(const std::vector<Route>& table, const HttpRequest& request);

}  // namespace quorvel::sim
