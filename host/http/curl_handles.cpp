/*
 * Wraps libcurl's process-wide set-up and clean-up in one static object, made on first use and
 * destroyed with the process's other statics.
 */
#include "host/http/curl_handles.hpp"

#include <stdexcept>

namespace quorvel::http {
namespace {

struct CurlGlobal {
  CurlGlobal() {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      throw std::runtime_error("libcurl global initialisation failed");
    }
  }
  ~CurlGlobal() { curl_global_cleanup(); }
  CurlGlobal(const CurlGlobal&) = delete;
  CurlGlobal& operator=(const CurlGlobal&) = delete;
};

}  // namespace

void ensure_curl_initialised() {
  // Constructed once even when threads make the first call together; if the set-up throws, the
  // object is not made, and the next call tries again.
  static const CurlGlobal global;
}

}  // namespace quorvel::http
