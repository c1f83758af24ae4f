#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/common/http_exchange.hpp"

namespace quorvel::sim {

// One request as a simulated router received it, with how it was answered: what tests look at
// to assert the order of a sign-in or the fields of a form.
struct LoggedRequest {
  std::string method;
  std::string target;
  std::string path;
  FormPairs query;
  HeaderPairs headers;
  std::string body;
  int status = 0;
  FormPairs notes;  // the family's log notes of the answer

  std::optional<std::string> header(std::string_view name) const;
  std::optional<std::string> note(std::string_view name) const;
};

// The entries as a JSON array of {method, target, path, headers, body, status}, headers as
// [name, value] pairs in arrival order; bytes that are not UTF-8 are replaced. Tests read it from
// the state endpoint to see what reached a simulated router.
std::string request_log_json(const std::vector<LoggedRequest>& entries);

// Every request in arrival order, the oldest dropped beyond a capacity so that a long benchmark
// does not grow without end. Thread-safe.
class RequestLog {
 public:
  explicit RequestLog(std::size_t capacity = 20000) : capacity_(capacity) {}

  void add(const HttpRequest& request, const HttpResponse& response);
  std::vector<LoggedRequest> entries() const;
  // Requests since the start, whatever clear() or the capacity dropped: benchmarks count with it.
  std::size_t total() const;
  void clear();

 private:
  const std::size_t capacity_;
  mutable std::mutex mutex_;
  std::deque<LoggedRequest> entries_;
  std::size_t total_ = 0;
};

}  // namespace quorvel::sim
