/*
 * Records each answered request, with its response status and notes, in a bounded deque guarded by
 * a mutex, and renders a copy of the entries as JSON for the state endpoint.
 */
#include "sim/common/request_log.hpp"

#include <nlohmann/json.hpp>

namespace quorvel::sim {

std::string request_log_json(const std::vector<LoggedRequest>& entries) {
  nlohmann::json out = nlohmann::json::array();
  for (const LoggedRequest& entry : entries) {
    nlohmann::json headers = nlohmann::json::array();
    for (const auto& [name, value] : entry.headers) headers.push_back({name, value});
    out.push_back({{"method", entry.method},
                   {"target", entry.target},
                   {"path", entry.path},
                   {"headers", std::move(headers)},
                   {"body", entry.body},
                   {"status", entry.status}});
  }
  // Compact output (indent -1); bytes that are not valid UTF-8 in a body or header are replaced
  // instead of making dump throw.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::string> LoggedRequest::header(std::string_view name) const {
  return header_value(headers, name);
}

std::optional<std::string> LoggedRequest::note(std::string_view name) const {
  return form_value(notes, name);
}

void RequestLog::add(const HttpRequest& request, const HttpResponse& response) {
  // The entry is copied before the lock is taken, so the lock covers only the counter and the
  // deque.
  LoggedRequest entry{request.method,  request.target, request.path,    request.query,
                      request.headers, request.body,   response.status, response.log_notes};
  std::lock_guard lock(mutex_);
  ++total_;
  // total_ counts even with capacity 0, when nothing is kept. At capacity the oldest entry leaves
  // before the new one arrives, so the deque never grows past capacity_.
  if (capacity_ == 0) return;
  if (entries_.size() >= capacity_) entries_.pop_front();
  entries_.push_back(std::move(entry));
}

std::vector<LoggedRequest> RequestLog::entries() const {
  std::lock_guard lock(mutex_);
  return {entries_.begin(), entries_.end()};
}

std::size_t RequestLog::total() const {
  std::lock_guard lock(mutex_);
  return total_;
}

void RequestLog::clear() {
  std::lock_guard lock(mutex_);
  // Leaves total_ untouched.
  entries_.clear();
}

}  // namespace quorvel::sim
