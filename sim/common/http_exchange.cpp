/*
 * Builds simulator requests from the raw method, target, headers and body, splitting the target at
 * its first "?" into a path and decoded query pairs, and offers first-match lookups of headers and
 * query values.
 */
#include "sim/common/http_exchange.hpp"

#include <strings.h>

namespace quorvel::sim {

std::optional<std::string> header_value(const HeaderPairs& headers, std::string_view name) {
  for (const auto& [key, value] : headers) {
    // Comparing lengths first makes strncasecmp compare whole names, so "Host" never matches a key
    // such as "Hostname".
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) {
      return value;
    }
  }
  return std::nullopt;
}

std::optional<std::string> HttpRequest::header(std::string_view name) const {
  return header_value(headers, name);
}

std::string HttpRequest::query_value(std::string_view name) const {
  return form_value(query, name).value_or(std::string{});
}

HttpRequest make_request(std::string method, std::string target, HeaderPairs headers,
                         std::string body) {
  HttpRequest request{
      std::move(method), std::move(target), std::move(headers), std::move(body), {}, {}};
  const size_t question = request.target.find('?');
  request.path = request.target.substr(0, question);
  // Without a "?", the query stays empty and the path is the whole target.
  if (question != std::string::npos)
    request.query = parse_form(request.target.substr(question + 1));
  return request;
}

}  // namespace quorvel::sim
