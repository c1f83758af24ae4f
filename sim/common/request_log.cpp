#include "sim/common/request_log.hpp"

namespace quorvel::sim {

std::optional<std::string> LoggedRequest::header(std::string_view name) const {
  return header_value(headers, name);
}

std::optional<std::string> LoggedRequest::note(std::string_view name) const {
  return form_value(notes, name);
}

void RequestLog::add(const HttpRequest& request, const HttpResponse& response) {
  LoggedRequest entry{request.method,  request.target, request.path,    request.query,
                      request.headers, request.body,   response.status, response.log_notes};
  std::lock_guard lock(mutex_);
  ++total_;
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
  entries_.clear();
}

}  // namespace quorvel::sim
