/*
 * Crypto helpers for the simulated router, all built on OpenSSL: SHA-256 as raw bytes or hex,
 * strict Base64, random text from a fixed alphabet, the AES-256-CBC field cipher and an RSA key
 * pair. field_encrypt pads with zero bytes to a 16-byte boundary, encrypts with OpenSSL padding
 * switched off and Base64-encodes the result. field_decrypt runs the same steps in reverse.
 * Failures in OpenSSL set-up or in encryption throw. Checks on decoding or decryption input return
 * none instead.
 */
#include "sim/zte-h188a/h188a_crypto.hpp"

#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace quorvel::sim::h188a {

namespace {

// Returns the 32 raw digest bytes; sha256_hex and both key derivations build on it.
std::string sha256_raw(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

std::string random_from_alphabet(size_t length, std::string_view alphabet) {
  std::string out;
  out.reserve(length);
  // Rejection sampling keeps every symbol equally likely.
  const unsigned limit = 256 - (256 % alphabet.size());
  while (out.size() < length) {
    unsigned char byte;
    // A failed draw throws rather than returning shorter text.
    if (RAND_bytes(&byte, 1) != 1) {
      throw std::runtime_error("secure random source unavailable: " + last_openssl_error());
    }
    if (byte < limit) out += alphabet[byte % alphabet.size()];
  }
  return out;
}

// OpenSSL padding is off, so the input must be a whole number of 16-byte blocks: field_encrypt
// pads it and field_decrypt checks it first.
std::string cipher_run(std::string_view input, const FieldCipherKey& key, bool encrypt) {
  EvpCipherCtxPtr ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                                reinterpret_cast<const unsigned char*>(key.key.data()),
                                reinterpret_cast<const unsigned char*>(key.iv.data()),
                                encrypt ? 1 : 0) != 1) {
    throw std::runtime_error("AES-256-CBC set-up failed: " + last_openssl_error());
  }
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  // Sixteen spare bytes cover what Update and Final may write together; the string is trimmed to
  // the real count afterwards.
  std::string out(input.size() + 16, '\0');
  int written = 0;
  int final_written = 0;
  if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                       reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written,
                         &final_written) != 1) {
    throw std::runtime_error("AES-256-CBC failed: " + last_openssl_error());
  }
  out.resize(static_cast<size_t>(written + final_written));
  return out;
}

}  // namespace

std::string sha256_hex(std::string_view bytes) {
  // Two characters per byte, high nibble first: 0xa5 becomes "a5", so the result is always 64
  // characters.
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : sha256_raw(bytes)) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

std::string base64_encode(std::string_view bytes) {
  // Four characters for each started 3-byte group, plus the NUL that EVP_EncodeBlock writes: 5
  // bytes give 9, n is 8, and the resize drops the NUL.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
  // Empty text decodes to an empty string, not to none.
  if (text.empty()) return std::string{};
  if (text.size() % 4 != 0) return std::nullopt;
  const bool alphabet_ok = std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=';
  });
  if (!alphabet_ok) return std::nullopt;
  // Counts the trailing '=': "QQ==" gives 4 − 1 − 1 = 2; an all-'=' text like "====" gives 4
  // through unsigned wrap-around and is refused below.
  const size_t padding = text.size() - text.find_last_not_of('=') - 1;
  // '=' may appear only as trailing padding, at most two of them.
  if (padding > 2 || text.substr(0, text.size() - padding).find('=') != std::string_view::npos) {
    return std::nullopt;
  }
  std::string out(text.size() / 4 * 3, '\0');
  // EVP_DecodeBlock counts padding as zero bytes in a multiple of 3, so the padding is subtracted:
  // "QQ==" returns 3, and 3 − 2 leaves 1 byte.
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  out.resize(static_cast<size_t>(n) - padding);
  return out;
}

std::string random_alnum(size_t length) {
  return random_from_alphabet(length,
                              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
}

std::string random_digits(size_t length) {
  return random_from_alphabet(length, "0123456789");
}

FieldCipherKey token_cipher_key(std::string_view token) {
  std::string reversed(token.rbegin(), token.rend());
  // The key is the digest of the token and the IV the first half of the digest of the reversed
  // token: "abc" gives IV bytes from SHA-256("cba").
  return {sha256_raw(token), sha256_raw(reversed).substr(0, 16)};
}

FieldCipherKey random_cipher_key(std::string_view rand_key, std::string_view rand_iv) {
  return {sha256_raw(rand_key), sha256_raw(rand_iv).substr(0, 16)};
}

std::string field_encrypt(std::string_view plaintext, const FieldCipherKey& key) {
  std::string padded(plaintext);
  // Rounds up with zero bytes: 20 bytes become 32, 16 stay 16, and empty text yields empty
  // ciphertext.
  padded.resize((padded.size() + 15) / 16 * 16, '\0');
  return base64_encode(cipher_run(padded, key, true));
}

std::optional<std::string> field_decrypt(std::string_view base64_ciphertext,
                                         const FieldCipherKey& key) {
  auto cipher = base64_decode(base64_ciphertext);
  // Whole blocks are checked here so the unpadded Final step cannot fail on length; an empty
  // ciphertext decrypts to an empty result.
  if (!cipher || cipher->size() % 16 != 0) return std::nullopt;
  std::string plain = cipher_run(*cipher, key, false);
  while (!plain.empty() && plain.back() == '\0') plain.pop_back();
  return plain;
}

RsaKeyPair RsaKeyPair::generate() {
  EvpPkeyCtxPtr ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr));
  EVP_PKEY* raw = nullptr;
  if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), 2048) != 1 ||
      EVP_PKEY_keygen(ctx.get(), &raw) != 1) {
    throw std::runtime_error("RSA key generation failed: " + last_openssl_error());
  }
  return RsaKeyPair(EvpPkeyPtr(raw));
}

RsaKeyPair RsaKeyPair::from_private_pem(const std::string& pem) {
  // Reads the key from a memory BIO over the PEM text; an unreadable PEM and a failed BIO both end
  // in the same error.
  BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  EvpPkeyPtr key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
  if (!key) throw std::runtime_error("RSA private key PEM unreadable: " + last_openssl_error());
  // Keys of any other kind are rejected, so decrypt and encrypt always work on RSA.
  if (EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) {
    throw std::runtime_error("RSA private key PEM holds a key of another kind");
  }
  return RsaKeyPair(std::move(key));
}

namespace {

// Copies the BIO's memory into a string before the BioPtr frees the BIO.
std::string bio_text(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<size_t>(size));
}

}  // namespace

std::string RsaKeyPair::public_pem() const {
  BioPtr bio(BIO_new(BIO_s_mem()));
  if (!bio || PEM_write_bio_PUBKEY(bio.get(), key_.get()) != 1) {
    throw std::runtime_error("writing the RSA public key failed: " + last_openssl_error());
  }
  return bio_text(bio.get());
}

std::string RsaKeyPair::private_pem() const {
  BioPtr bio(BIO_new(BIO_s_mem()));
  if (!bio ||
      PEM_write_bio_PrivateKey(bio.get(), key_.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
    throw std::runtime_error("writing the RSA private key failed: " + last_openssl_error());
  }
  return bio_text(bio.get());
}

std::optional<std::string> RsaKeyPair::decrypt_base64(std::string_view base64_block) const {
  auto block = base64_decode(base64_block);
  // The block must be exactly the modulus size (256 bytes for a 2048-bit key); anything else is
  // none before OpenSSL is called.
  if (!block || block->size() != static_cast<size_t>(EVP_PKEY_get_size(key_.get()))) {
    return std::nullopt;
  }
  EvpPkeyCtxPtr ctx(EVP_PKEY_CTX_new(key_.get(), nullptr));
  if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1) {
    return std::nullopt;
  }
  size_t size = 0;
  const auto* in = reinterpret_cast<const unsigned char*>(block->data());
  // The first call only reports an upper bound; the second call writes the data and sets size to
  // the real length, which the resize then applies.
  if (EVP_PKEY_decrypt(ctx.get(), nullptr, &size, in, block->size()) != 1) return std::nullopt;
  std::string out(size, '\0');
  if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &size, in,
                       block->size()) != 1) {
    return std::nullopt;
  }
  out.resize(size);
  return out;
}

// Unlike decrypt, failures throw; PKCS#1 v1.5 takes at most the modulus size minus 11 bytes, which
// is 245 for a 2048-bit key.
std::string RsaKeyPair::encrypt_base64(std::string_view plaintext) const {
  EvpPkeyCtxPtr ctx(EVP_PKEY_CTX_new(key_.get(), nullptr));
  size_t size = 0;
  const auto* in = reinterpret_cast<const unsigned char*>(plaintext.data());
  if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
      EVP_PKEY_encrypt(ctx.get(), nullptr, &size, in, plaintext.size()) != 1) {
    throw std::runtime_error("RSA encryption set-up failed: " + last_openssl_error());
  }
  std::string out(size, '\0');
  if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &size, in,
                       plaintext.size()) != 1) {
    throw std::runtime_error("RSA encryption failed: " + last_openssl_error());
  }
  out.resize(size);
  return base64_encode(out);
}

}  // namespace quorvel::sim::h188a
