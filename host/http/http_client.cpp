#include "host/http/http_client.hpp"

#include "host/core/command_error.hpp"

namespace quorvel::http {
namespace {

[[noreturn]] void cannot_build(const std::string& what) {
  throw BridgeError(BridgeErrorKind::Internal, "cannot create the HTTP client: " + what);
}

}  // namespace

HttpClient::HttpClient(bool accept_invalid_certs)
    : accept_invalid_certs_(accept_invalid_certs), share_(curl_share_init()) {
  if (!share_) cannot_build("no memory for the shared jar");
  CURLSH* share = share_.get();
  for (curl_lock_data shared :
       {CURL_LOCK_DATA_COOKIE, CURL_LOCK_DATA_DNS, CURL_LOCK_DATA_SSL_SESSION}) {
    if (const CURLSHcode rc = curl_share_setopt(share, CURLSHOPT_SHARE, shared); rc != CURLSHE_OK) {
      cannot_build(curl_share_strerror(rc));
    }
  }
  curl_share_setopt(share, CURLSHOPT_LOCKFUNC, &HttpClient::lock_shared);
  curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, &HttpClient::unlock_shared);
  curl_share_setopt(share, CURLSHOPT_USERDATA, this);
}

void HttpClient::lock_shared(CURL*, curl_lock_data data, curl_lock_access, void* self) {
  static_cast<HttpClient*>(self)->share_locks_.at(data).lock();
}

void HttpClient::unlock_shared(CURL*, curl_lock_data data, void* self) {
  static_cast<HttpClient*>(self)->share_locks_.at(data).unlock();
}

HttpClient::Lease HttpClient::lease() {
  {
    std::lock_guard lock(idle_mutex_);
    if (!idle_.empty()) {
      EasyHandle handle = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(handle));
    }
  }
  EasyHandle handle(curl_easy_init());
  if (!handle) cannot_build("no memory for a transfer handle");
  return Lease(*this, std::move(handle));
}

void HttpClient::give_back(EasyHandle handle) {
  std::lock_guard lock(idle_mutex_);
  if (idle_.size() < kMaxIdleHandles) idle_.push_back(std::move(handle));
}

}  // namespace quorvel::http
