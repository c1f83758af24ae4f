#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sim/common/form_codec.hpp"

namespace quorvel::sim {

using HeaderPairs = std::vector<std::pair<std::string, std::string>>;

// The first value of the header called name, compared without regard to case as HTTP says.
std::optional<std::string> header_value(const HeaderPairs& headers, std::string_view name);

// One HTTP request as a simulated router sees it. Header names are matched without regard to
// case, as HTTP says; the body is left as sent, since only the family knows how to read it.
struct HttpRequest {
  std::string method;
  std::string target;  // path and query exactly as sent
  HeaderPairs headers;
  std::string body;
  std::string path;  // the target up to its "?"
  FormPairs query;   // the decoded query pairs, in order

  std::optional<std::string> header(std::string_view name) const;
  // The query value of name; absent and empty read the same, as router firmware treats them.
  std::string query_value(std::string_view name) const;
};

// A request with the path and query split out of its target.
HttpRequest make_request(std::string method, std::string target, HeaderPairs headers,
                         std::string body);

struct HttpResponse {
  int status = 200;
  std::string content_type;
  std::string body;
  HeaderPairs headers;
  // What the family wants the request log to keep about this answer beside the status (say the
  // error number its body carries). Never sent.
  FormPairs log_notes;

  // A plain-text answer (the server's own 404 and 503, a test family's pages).
  static HttpResponse plain_text(int status, std::string text) {
    HttpResponse response;
    response.status = status;
    response.content_type = "text/plain; charset=utf-8";
    response.body = std::move(text);
    return response;
  }
};

}  // namespace quorvel::sim
