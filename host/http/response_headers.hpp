#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::http {

// Collects the header lines of a response as libcurl hands them over, one line at a time.
// Only the last head counts: an interim 1xx head is dropped when the final one starts.
class ResponseHeaders {
 public:
  void add_line(std::string_view line);

  // True once the blank line that ends the head of a final (non-1xx) answer has arrived.
  [[nodiscard]] bool head_complete() const { return head_complete_; }

  // Lower-case names; a value with any byte other than tab or 32-126 counts as empty; values of
  // a repeated name joined by "\n" in the order received.
  [[nodiscard]] std::map<std::string, std::string> folded() const;

  // Every value of one (lower-case) header, in the order received, before folding.
  [[nodiscard]] std::vector<std::string> values(std::string_view name) const;

 private:
  struct Field {
    std::string name;
    std::string value;
  };
  std::vector<Field> fields_;
  int status_ = 0;
  bool head_complete_ = false;
};

}  // namespace quorvel::http
