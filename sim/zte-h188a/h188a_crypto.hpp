#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sim/common/openssl_handles.hpp"

namespace quorvel::sim::h188a {

// Lower-case hexadecimal SHA-256 of the bytes (the router's Check header and login hash).
std::string sha256_hex(std::string_view bytes);

std::string base64_encode(std::string_view bytes);
// None when the text is not canonical Base64.
std::optional<std::string> base64_decode(std::string_view text);

// Random text for tokens, salts and ids, from the OpenSSL generator.
std::string random_alnum(size_t length);
std::string random_digits(size_t length);

// The router's field cipher: AES-256-CBC with zero padding, Base64 on the wire.
// Token mode: key = SHA-256(token), IV = first 16 bytes of SHA-256(token reversed).
// Random mode: key = SHA-256(rand_key), IV = first 16 bytes of SHA-256(rand_iv).
struct FieldCipherKey {
  std::string key;  // 32 bytes
  std::string iv;   // 16 bytes
};
FieldCipherKey token_cipher_key(std::string_view token);
FieldCipherKey random_cipher_key(std::string_view rand_key, std::string_view rand_iv);

std::string field_encrypt(std::string_view plaintext, const FieldCipherKey& key);
// Decrypts and drops the trailing zero bytes of the padding. None when the text is not Base64 or
// not whole blocks. The plaintext is returned as bytes; printability is the caller's rule.
std::optional<std::string> field_decrypt(std::string_view base64_ciphertext,
                                         const FieldCipherKey& key);

// The marker a form carries in place of an empty or unchanged secret: six tab characters.
inline constexpr std::string_view kEmptySecretMarker = "\t\t\t\t\t\t";

// The firmware's RSA key pair. The router holds the private half; the console seals the random
// field-cipher seeds to the public half.
class RsaKeyPair {
 public:
  // A fresh 2048-bit key with exponent 65537.
  static RsaKeyPair generate();
  // A private key in PEM form (PKCS#8 or traditional); throws when it is not an RSA key.
  static RsaKeyPair from_private_pem(const std::string& pem);

  std::string public_pem() const;   // SubjectPublicKeyInfo
  std::string private_pem() const;  // PKCS#8
  // RSA PKCS#1 v1.5 decryption of a Base64 block; none when it does not decrypt.
  std::optional<std::string> decrypt_base64(std::string_view base64_block) const;
  // RSA PKCS#1 v1.5 encryption to Base64, as the console does (for tests of the router side).
  std::string encrypt_base64(std::string_view plaintext) const;

 private:
  explicit RsaKeyPair(EvpPkeyPtr key) : key_(std::move(key)) {}
  EvpPkeyPtr key_;
};

}  // namespace quorvel::sim::h188a
