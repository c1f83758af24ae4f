#include "host/http/http_client.hpp"

#include "host/core/command_error.hpp"

namespace quorvel::http {
namespace {

[[noreturn]] void cannot_build(const std::string& what) {
  throw BridgeError(BridgeErrorKind::Internal, "cannot create the HTTP client: " + what);
}

}  // namespace

// What every request of this client has in common is set once per handle; the transfer sets
// the rest each time.
EasyHandle HttpClient::new_handle() {
  EasyHandle handle(curl_easy_init());
  if (!handle) cannot_build("no memory for a transfer handle");
  CURL* h = handle.get();
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // Routers sit on the local network, where a proxy from the environment cannot reach them.
  curl_easy_setopt(h, CURLOPT_PROXY, "");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  // Decode whatever content encoding an answer arrives in; which ones are asked for is the
  // request's own accept-encoding header.
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, accept_invalid_certs_ ? 0L : 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, accept_invalid_certs_ ? 0L : 2L);
  curl_easy_setopt(h, CURLOPT_SHARE, share_.get());
  // Starts the cookie engine, on the shared jar.
  curl_easy_setopt(h, CURLOPT_COOKIEFILE, "");
  return handle;
}

HttpClient::HttpClient(bool accept_invalid_certs)
    : accept_invalid_certs_(accept_invalid_certs), share_(curl_share_init()) {
  if (!share_) cannot_build("no memory for the shared jar");
  CURLSH* share = share_.get();
  // TLS sessions stay with each handle: a request with the caller's own cookie leaves the share
  // for a moment, and libcurl 7.88 leaks the session cache a handle makes meanwhile.
  for (curl_lock_data shared : {CURL_LOCK_DATA_COOKIE, CURL_LOCK_DATA_DNS}) {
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
  return Lease(*this, new_handle());
}

void HttpClient::give_back(EasyHandle handle) {
  std::lock_guard lock(idle_mutex_);
  if (idle_.size() < kMaxIdleHandles) idle_.push_back(std::move(handle));
}

}  // namespace quorvel::http
