#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/http/curl_handles.hpp"

namespace quorvel::bench {

// A bare libcurl client on one reused handle: the yardstick the bridge is compared with, and
// the caller of the command channel. Throws std::runtime_error on a failed transfer.
class LoopbackClient {
 public:
  explicit LoopbackClient(std::vector<std::string> headers = {});

  // Answers the body; `post_body` empty means GET.
  const std::string& fetch(const std::string& url, const std::string* post_body = nullptr);

  // New connections opened by the last transfer.
  [[nodiscard]] long new_connections() const;

 private:
  http::EasyHandle handle_;
  http::HeaderList headers_;
  std::string body_;
};

}  // namespace quorvel::bench
