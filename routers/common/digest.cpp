/*
 * Computes MD5 and SHA-256 digests through OpenSSL's one-shot EVP_Digest and renders bytes as
 * lower-case hexadecimal, two characters per byte, high half first.
 */
#include "routers/common/digest.hpp"

#include <openssl/evp.h>

#include "routers/common/openssl_error.hpp"

namespace quorvel::router {
namespace {

std::string digest_with(const EVP_MD* algorithm, std::string_view bytes, std::string_view name) {
  // The buffer fits any digest and is cut to the real length: 16 bytes for MD5, 32 for SHA-256.
  std::string out(EVP_MAX_MD_SIZE, '\0');
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), reinterpret_cast<unsigned char*>(out.data()), &length,
                 algorithm, nullptr) != 1) {
    throw openssl_failure(name);
  }
  out.resize(length);
  return out;
}

}  // namespace

std::string md5(std::string_view bytes) {
  return digest_with(EVP_md5(), bytes, "md5");
}

std::string sha256(std::string_view bytes) {
  return digest_with(EVP_sha256(), bytes, "sha256");
}

std::string to_hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const unsigned char byte : bytes) {
    // High four bits first: byte 0xa5 becomes "a5".
    out.push_back(digits[byte >> 4]);
    out.push_back(digits[byte & 0x0f]);
  }
  return out;
}

}  // namespace quorvel::router
