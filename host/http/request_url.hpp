#pragma once

#include <string>

namespace quorvel::http {

struct RequestUrl {
  std::string normalized;  // what is requested and answered as the response's `url`
  std::string host_key;    // host, plus ":port" when the port is named and not the default
  std::string host;        // the host alone, as it appears in the host key
  std::string path;        // the path, "/" at least
};

// Parses an absolute URL. Throws BridgeError InvalidRequest: "bad url: …" when it does not
// parse, "url has no host" when it parses without one (a data: or mailto: URL).
RequestUrl parse_request_url(const std::string& text);

}  // namespace quorvel::http
