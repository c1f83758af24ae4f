/*
 * Opens a TLS connection to a host without sending a request and without judging its certificate,
 * then returns the SHA-256 of that certificate's DER encoding in lower-case hex.
 * peer_certificate_sha256 checks the host text, sets up a fresh handle with certificate info
 * switched on, and runs only the handshake. It then passes the result through leaf_pem and
 * sha256_of_pem_certificate. A bad host or a failed handle allocation throws; every later failure
 * returns nothing.
 */
#include "host/http/peer_certificate.hpp"

#include <curl/curl.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>
#include <string_view>

#include "host/core/command_error.hpp"
#include "host/http/curl_handles.hpp"

namespace quorvel::http {
namespace {

struct BioDeleter {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
struct X509Deleter {
  void operator()(X509* cert) const { X509_free(cert); }
};

// Letters, digits, dots, colons and hyphens are enough for names and for IPv4 and bare IPv6
// addresses. None of them can add a path, user part or bracket to the URL built from the host.
bool is_address_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == ':' || c == '-';
}

// The leaf certificate in PEM, as libcurl's certificate list gives it ("Cert:" + PEM).
std::optional<std::string> leaf_pem(CURL* handle) {
  curl_certinfo* info = nullptr;
  // An empty certificate list or a failed query means no certificate was recorded; index 0 is the
  // first certificate in the list libcurl reports.
  if (curl_easy_getinfo(handle, CURLINFO_CERTINFO, &info) != CURLE_OK || info == nullptr ||
      info->num_of_certs < 1) {
    return std::nullopt;
  }
  constexpr std::string_view kCert = "Cert:";
  for (curl_slist* field = info->certinfo[0]; field != nullptr; field = field->next) {
    const std::string_view text = field->data;
    // libcurl gives each certificate field as "Name:value", so only the "Cert:" field's text after
    // the prefix is kept.
    if (text.substr(0, kCert.size()) == kCert) return std::string(text.substr(kCert.size()));
  }
  return std::nullopt;
}

std::optional<std::string> sha256_of_pem_certificate(const std::string& pem) {
  // The memory BIO reads straight from the string's buffer, so the string must outlive the BIO,
  // which it does here.
  std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) return std::nullopt;
  std::unique_ptr<X509, X509Deleter> cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
  if (!cert) return std::nullopt;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // X509_digest hashes the DER encoding of the whole certificate.
  if (X509_digest(cert.get(), EVP_sha256(), digest, &length) != 1) return std::nullopt;
  // Each byte gives two hex digits, high nibble first: 0xA5 becomes "a5", so a 32-byte SHA-256
  // gives 64 characters.
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0xF]);
  }
  return out;
}

}  // namespace

std::optional<std::string> peer_certificate_sha256(const std::string& host, std::uint16_t port,
                                                   std::chrono::milliseconds limit) {
  bool valid = !host.empty();
  for (const char c : host) valid = valid && is_address_character(c);
  if (!valid) {
    throw BridgeError(BridgeErrorKind::InvalidRequest, "http_peer_certificate: bad host " + host);
  }
  ensure_curl_initialised();
  EasyHandle handle(curl_easy_init());
  if (!handle) throw BridgeError(BridgeErrorKind::Internal, "no memory for a transfer handle");
  CURL* h = handle.get();
  const bool ipv6 = host.find(':') != std::string::npos;
  const std::string url =
      "https://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/";
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // Routers sit on the local network, where a proxy from the environment cannot reach them.
  curl_easy_setopt(h, CURLOPT_PROXY, "");
  // Only the handshake: nothing is asked of the router, and no session of the HTTP bridge is
  // reused, so the certificate is the one presented now.
  curl_easy_setopt(h, CURLOPT_CONNECT_ONLY, 1L);
  // A fresh connection that is never reused, with no session cache, keeps an earlier handshake
  // from standing in for this one.
  curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_SESSIONID_CACHE, 0L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 0L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 0L);
  curl_easy_setopt(h, CURLOPT_CERTINFO, 1L);
  // Both limits get the same value, so the connect phase alone may use up the whole time.
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(limit.count()));
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limit.count()));
  // A refused connection, a timeout and a peer that does not speak TLS all end here the same way,
  // as no result.
  if (curl_easy_perform(h) != CURLE_OK) return std::nullopt;
  const auto pem = leaf_pem(h);
  if (!pem) return std::nullopt;
  return sha256_of_pem_certificate(*pem);
}

}  // namespace quorvel::http
