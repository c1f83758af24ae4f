#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::router::h188a {

// What the router's Wi-Fi and account forms expect in place of an empty or unchanged secret: six
// tab characters, encrypted like any other secret (never the empty text).
inline constexpr std::string_view kEmptySecretMarker = "\t\t\t\t\t\t";

// The two random digit strings of a random-mode encryption; the router learns them from the
// RSA-sealed `encode` field of the same form.
struct RandomSeeds {
  std::string randKey;
  std::string rand_iv;
};

// Key and vector of one field encryption (raw bytes: a 32-byte AES-256 key, a 16-byte vector).
class CipherMode {
 public:
  // Token mode: key = SHA-256(token), vector = first 16 bytes of SHA-256(token reversed).
  static CipherMode token(std::string_view page_token);
  // Random mode: key = SHA-256(randKey), vector = first 16 bytes of SHA-256(rand_iv).
  static CipherMode random(const RandomSeeds& seeds);

  [[nodiscard]] const std::string& key() const { return key_; }
  [[nodiscard]] const std::string& iv() const { return iv_; }

 private:
  CipherMode(std::string key, std::string iv) : key_(std::move(key)), iv_(std::move(iv)) {}
  std::string key_;
  std::string iv_;
};

// AES-256-CBC with zero padding over the UTF-8 bytes of plaintext; Base64 of the ciphertext.
[[nodiscard]] std::string wlan_cipher(std::string_view plaintext, const CipherMode& mode);

// The inverse in token mode. None for an empty input or token, for text that is not Base64 of
// whole blocks, and for a result that is not printable ASCII (tab allowed) once the trailing zero
// bytes are dropped: that is what a passphrase encrypted under another token decrypts to.
// Character references in the result are decoded.
[[nodiscard]] std::optional<std::string> wlan_decipher(std::string_view ciphertext,
                                                       std::string_view page_token);

// 16 decimal digits, each a secure 32-bit random value modulo 10. Throws SecureRandomUnavailable
// when the platform's secure generator fails; there is no weaker fallback.
[[nodiscard]] std::string random_digits();

// Two fresh digit strings for one random-mode form.
[[nodiscard]] RandomSeeds draw_random_seeds();

}  // namespace quorvel::router::h188a
