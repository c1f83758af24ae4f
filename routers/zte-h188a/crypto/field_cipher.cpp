/*
 * Derives AES-256-CBC keys for the router's form fields and encrypts or decrypts those fields.
 * Token mode hashes the page token for the key and its character-reversed form for the vector.
 * Random mode hashes two freshly drawn digit strings, which rsa_seal delivers to the router.
 * wlan_cipher zero-pads and Base64-encodes, and wlan_decipher undoes this, using a printable-text
 * check to reject output produced under a different token.
 */
#include "routers/zte-h188a/crypto/field_cipher.hpp"

#include <vector>

#include "routers/common/aes_cbc.hpp"
#include "routers/common/base64.hpp"
#include "routers/common/digest.hpp"
#include "routers/common/entities.hpp"
#include "routers/common/openssl_error.hpp"
#include "routers/common/secure_random.hpp"

namespace quorvel::router::h188a {

namespace {

constexpr std::size_t kVectorSize = 16;
constexpr std::size_t kSeedDigits = 16;

// The token with its characters (not bytes) in reverse order; the token is valid UTF-8.
std::string reversed_characters(std::string_view text) {
  // A character is a lead byte plus the continuation bytes (10xxxxxx) after it, so "aé" (61 C3 A9)
  // reverses to C3 A9 61 and not to A9 C3 61.
  std::vector<std::string_view> characters;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 1;
    while (at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
      ++length;
    }
    characters.push_back(text.substr(at, length));
    at += length;
  }
  std::string reversed;
  reversed.reserve(text.size());
  for (auto it = characters.rbegin(); it != characters.rend(); ++it) reversed.append(*it);
  return reversed;
}

bool is_printable(unsigned char byte) {
  return byte == '\t' || (byte >= 32 && byte <= 126);
}

}  // namespace

CipherMode CipherMode::token(std::string_view page_token) {
  // The key keeps the full 32-byte digest, and the vector keeps only the first 16 bytes of its
  // digest.
  return CipherMode(sha256(page_token),
                    sha256(reversed_characters(page_token)).substr(0, kVectorSize));
}

CipherMode CipherMode::random(const RandomSeeds& seeds) {
  return CipherMode(sha256(seeds.randKey), sha256(seeds.rand_iv).substr(0, kVectorSize));
}

std::string wlan_cipher(std::string_view plaintext, const CipherMode& mode) {
  return base64_encode(aes_cbc_encrypt(mode.key(), mode.iv(), plaintext, BlockPadding::Zero));
}

std::optional<std::string> wlan_decipher(std::string_view ciphertext, std::string_view page_token) {
  if (ciphertext.empty() || page_token.empty()) return std::nullopt;
  const auto sealed = base64_decode(ciphertext);
  if (!sealed || sealed->empty()) return std::nullopt;
  const auto mode = CipherMode::token(page_token);
  std::string plain;
  try {
    // No padding is removed here because the zero bytes are stripped below; a ciphertext that is
    // not whole 16-byte blocks throws CryptoError.
    plain = aes_cbc_decrypt(mode.key(), mode.iv(), *sealed, BlockPadding::None);
  } catch (const CryptoError&) {
    return std::nullopt;  // not whole blocks
  }
  while (!plain.empty() && plain.back() == '\0') plain.pop_back();
  // A wrong token decrypts to scattered bytes, which nearly always include a non-printable one;
  // kEmptySecretMarker passes because tab is allowed.
  for (const char c : plain) {
    if (!is_printable(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return decode_entities(plain);
}

std::string random_digits() {
  std::string digits;
  digits.reserve(kSeedDigits);
  for (std::size_t i = 0; i < kSeedDigits; ++i) {
    // Each digit is '0' plus a fresh secure value modulo 10.
    digits += static_cast<char>('0' + secure_random_u32() % 10);
  }
  return digits;
}

RandomSeeds draw_random_seeds() {
  RandomSeeds seeds;
  // The key seed and the vector seed are drawn independently.
  seeds.randKey = random_digits();
  seeds.rand_iv = random_digits();
  return seeds;
}

}  // namespace quorvel::router::h188a
