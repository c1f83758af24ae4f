/*
 * Drives one libcurl easy handle whose headers, TLS options and body target are fixed once in the
 * constructor. fetch clears the body buffer, sets the URL and method, performs the transfer and
 * returns a reference to the buffer. That reference is valid until the next fetch.
 */
#include "bench/host/loopback_client.hpp"

#include <stdexcept>

namespace quorvel::bench {
namespace {

// Appends each chunk to body_ and reports every byte taken; a smaller count would abort the
// transfer.
std::size_t append_body(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

}  // namespace

LoopbackClient::LoopbackClient(std::vector<std::string> headers) : handle_(curl_easy_init()) {
  if (!handle_) throw std::runtime_error("curl_easy_init failed");
  for (const auto& header : headers) {
    // curl_slist_append returns the list's head, a new one when the list was empty. Releasing
    // before reset stops the unique_ptr from freeing the list it is about to hold again. If an
    // append fails, the list built so far stays owned and is freed.
    curl_slist* grown = curl_slist_append(headers_.get(), header.c_str());
    if (!grown) throw std::runtime_error("curl_slist_append failed");
    static_cast<void>(headers_.release());
    headers_.reset(grown);
  }
  CURL* h = handle_.get();
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_PROXY, "");
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 0L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 0L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, 15000L);
  // The headers are set once, so every fetch carries them, and the list lives as long as the
  // client.
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers_.get());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &append_body);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &body_);
}

const std::string& LoopbackClient::fetch(const std::string& url, const std::string* post_body) {
  CURL* h = handle_.get();
  // Cleared first because the write callback only appends.
  body_.clear();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  if (post_body) {
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post_body->size()));
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, post_body->c_str());
  } else {
    // HTTPGET returns the handle to GET after a previous fetch posted.
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }
  if (const CURLcode rc = curl_easy_perform(h); rc != CURLE_OK) {
    throw std::runtime_error(std::string("transfer failed: ") + curl_easy_strerror(rc));
  }
  return body_;
}

// CURLINFO_NUM_CONNECTS counts the connections the last transfer had to open, so 0 means it reused
// a kept one.
long LoopbackClient::new_connections() const {
  long count = 0;
  curl_easy_getinfo(handle_.get(), CURLINFO_NUM_CONNECTS, &count);
  return count;
}

}  // namespace quorvel::bench
