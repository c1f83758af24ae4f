#pragma once

#include <array>
#include <mutex>
#include <vector>

#include "host/http/curl_handles.hpp"

namespace quorvel::http {

// One router's client: a cookie jar (with the DNS cache) shared by all of its transfers, and a pool
// of idle transfer handles. Each handle keeps its own live connections, and the pool hands out the
// most recently used one first, so a run of requests to a router reuses one warm connection while
// concurrent requests each get a handle of their own.
class HttpClient {
 public:
  // Throws BridgeError Internal when libcurl cannot make the shared jar.
  explicit HttpClient(bool accept_invalid_certs);
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // A transfer handle borrowed from the pool; it goes back when the lease ends.
  class Lease {
   public:
    Lease(HttpClient& owner, EasyHandle handle) : owner_(owner), handle_(std::move(handle)) {}
    ~Lease() { owner_.give_back(std::move(handle_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    [[nodiscard]] CURL* get() const { return handle_.get(); }

   private:
    HttpClient& owner_;
    EasyHandle handle_;
  };

  // Throws BridgeError Internal when no handle can be made.
  [[nodiscard]] Lease lease();

  [[nodiscard]] CURLSH* share() const { return share_.get(); }

 private:
  static constexpr std::size_t kMaxIdleHandles = 16;

  static void lock_shared(CURL*, curl_lock_data data, curl_lock_access, void* self);
  static void unlock_shared(CURL*, curl_lock_data data, void* self);
  [[nodiscard]] EasyHandle new_handle();
  void give_back(EasyHandle handle);

  const bool accept_invalid_certs_;
  // Declared before the share and the handles so that they outlive both.
  std::array<std::mutex, CURL_LOCK_DATA_LAST> share_locks_;
  ShareHandle share_;
  std::mutex idle_mutex_;
  // Destroyed before the share, which refuses to go while handles still use it.
  std::vector<EasyHandle> idle_;
};

}  // namespace quorvel::http
