#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_pkey_st;

namespace quorvel::router {

// An RSA public key, loaded once and usable from any thread.
class RsaPublicKey {
 public:
  // Reads a PEM SubjectPublicKeyInfo block ("BEGIN PUBLIC KEY"). Throws CryptoError when the
  // text holds no RSA public key.
  static RsaPublicKey from_pem(std::string_view pem);

  // Modulus size in bytes (256 for a 2048-bit key).
  [[nodiscard]] std::size_t size_bytes() const;

  // RSA encryption with PKCS#1 v1.5 padding; the result is always `size_bytes()` long. Throws
  // CryptoError (for example a message longer than size_bytes() - 11).
  [[nodiscard]] std::string encrypt_pkcs1_v15(std::string_view message) const;

 private:
  struct KeyFree {
    void operator()(evp_pkey_st* key) const;
  };
  explicit RsaPublicKey(std::shared_ptr<evp_pkey_st> key) : key_(std::move(key)) {}
  std::shared_ptr<evp_pkey_st> key_;
};

}  // namespace quorvel::router
