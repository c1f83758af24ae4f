/*
 * Encrypts and decrypts AES-CBC through OpenSSL's EVP interface. The public functions map each
 * padding mode onto run, which picks the cipher from the key length, checks the vector, and does
 * one update and one final step in a context that a unique_ptr frees on every exit. Zero padding
 * is added and stripped here around OpenSSL's unpadded mode, while PKCS#7 is left to OpenSSL.
 */
#include "routers/common/aes_cbc.hpp"

#include <openssl/evp.h>

#include <memory>

#include "routers/common/openssl_error.hpp"

namespace quorvel::router {
namespace {

// AES block size, which is also the required vector length.
constexpr std::size_t kBlock = 16;

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// The key length alone picks the variant: a 24-byte key gives AES-192.
const EVP_CIPHER* cipher_for(std::string_view key) {
  switch (key.size()) {
    case 16:
      return EVP_aes_128_cbc();
    case 24:
      return EVP_aes_192_cbc();
    case 32:
      return EVP_aes_256_cbc();
    default:
      throw CryptoError("aes-cbc: key must be 16, 24 or 32 bytes (got " +
                        std::to_string(key.size()) + ")");
  }
}

const unsigned char* bytes_of(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

std::string run(bool encrypt, std::string_view key, std::string_view iv, std::string_view input,
                bool pkcs7) {
  const EVP_CIPHER* cipher = cipher_for(key);
  if (iv.size() != kBlock) {
    throw CryptoError("aes-cbc: iv must be 16 bytes (got " + std::to_string(iv.size()) + ")");
  }
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) throw openssl_failure("aes-cbc: context");
  if (EVP_CipherInit_ex(context.get(), cipher, nullptr, bytes_of(key), bytes_of(iv),
                        encrypt ? 1 : 0) != 1) {
    throw openssl_failure("aes-cbc: init");
  }
  // Must follow the init call; with padding off, OpenSSL fails a partial last block only at the
  // final step, so callers check whole blocks first for a clearer error.
  EVP_CIPHER_CTX_set_padding(context.get(), pkcs7 ? 1 : 0);

  // Room for the input plus one block: encrypting 20 bytes under PKCS#7 yields 32, within the 36
  // reserved.
  std::string out(input.size() + kBlock, '\0');
  auto* cursor = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  if (EVP_CipherUpdate(context.get(), cursor, &written, bytes_of(input),
                       static_cast<int>(input.size())) != 1) {
    throw openssl_failure("aes-cbc: update");
  }
  int tail = 0;
  if (EVP_CipherFinal_ex(context.get(), cursor + written, &tail) != 1) {
    // When decrypting under PKCS#7, this step is where a wrong pad or a length that is not a
    // multiple of 16 shows up.
    throw openssl_failure(encrypt ? "aes-cbc: final block" : "aes-cbc: bad padding or length");
  }
  // Trims the spare room to what update and final actually wrote.
  out.resize(static_cast<std::size_t>(written + tail));
  return out;
}

void require_whole_blocks(std::string_view input, std::string_view what) {
  if (input.size() % kBlock != 0) {
    throw CryptoError("aes-cbc: " + std::string(what) + " is not a whole number of blocks (" +
                      std::to_string(input.size()) + " bytes)");
  }
}

}  // namespace

std::string aes_cbc_encrypt(std::string_view key, std::string_view iv, std::string_view plaintext,
                            BlockPadding padding) {
  switch (padding) {
    case BlockPadding::Pkcs7:
      return run(true, key, iv, plaintext, true);
    case BlockPadding::None:
      require_whole_blocks(plaintext, "plaintext");
      return run(true, key, iv, plaintext, false);
    case BlockPadding::Zero: {
      std::string padded(plaintext);
      // Rounds up to whole blocks: 20 bytes become 32, 32 stay 32, and an empty input stays empty.
      padded.resize((padded.size() + kBlock - 1) / kBlock * kBlock, '\0');
      return run(true, key, iv, padded, false);
    }
  }
  throw CryptoError("aes-cbc: unknown padding");
}

std::string aes_cbc_decrypt(std::string_view key, std::string_view iv, std::string_view ciphertext,
                            BlockPadding padding) {
  if (padding == BlockPadding::Pkcs7) return run(false, key, iv, ciphertext, true);
  require_whole_blocks(ciphertext, "ciphertext");
  std::string plain = run(false, key, iv, ciphertext, false);
  if (padding == BlockPadding::Zero) {
    // An all-zero plaintext comes back as the empty string.
    const auto last = plain.find_last_not_of('\0');
    plain.resize(last == std::string::npos ? 0 : last + 1);
  }
  return plain;
}

}  // namespace quorvel::router
