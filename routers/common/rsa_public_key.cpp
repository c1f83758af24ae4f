/*
 * Loads an RSA public key from PEM into a shared EVP_PKEY and encrypts short messages with PKCS#1
 * v1.5 padding. from_pem is the only way to build a key, so every RsaPublicKey holds a key already
 * checked to be RSA. encrypt_pkcs1_v15 makes a fresh context for each call and sizes its output
 * from size_bytes.
 */
#include "routers/common/rsa_public_key.hpp"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "routers/common/openssl_error.hpp"

namespace quorvel::router {
namespace {

struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
struct PkeyContextFree {
  void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};

}  // namespace

void RsaPublicKey::KeyFree::operator()(evp_pkey_st* key) const {
  EVP_PKEY_free(key);
}

RsaPublicKey RsaPublicKey::from_pem(std::string_view pem) {
  // The memory BIO borrows pem's bytes read-only and is freed before from_pem returns, so the view
  // only has to live for this call.
  std::unique_ptr<BIO, BioFree> source(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!source) throw openssl_failure("rsa public key: buffer");
  EVP_PKEY* raw = PEM_read_bio_PUBKEY(source.get(), nullptr, nullptr, nullptr);
  if (raw == nullptr) throw openssl_failure("rsa public key: no PEM public key found");
  // The key is given an owner before the type check, so the throw below still frees it.
  std::shared_ptr<evp_pkey_st> key(raw, KeyFree{});
  if (EVP_PKEY_get_base_id(raw) != EVP_PKEY_RSA) {
    throw CryptoError("rsa public key: the PEM block holds a non-RSA key");
  }
  return RsaPublicKey(std::move(key));
}

std::size_t RsaPublicKey::size_bytes() const {
  return static_cast<std::size_t>(EVP_PKEY_get_size(key_.get()));
}

std::string RsaPublicKey::encrypt_pkcs1_v15(std::string_view message) const {
  std::unique_ptr<EVP_PKEY_CTX, PkeyContextFree> context(EVP_PKEY_CTX_new(key_.get(), nullptr));
  if (!context || EVP_PKEY_encrypt_init(context.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1) {
    throw openssl_failure("rsa pkcs1 v1.5: init");
  }
  // The buffer starts at the modulus size, the largest possible output; EVP_PKEY_encrypt writes
  // the real length back into length.
  std::size_t length = size_bytes();
  std::string out(length, '\0');
  if (EVP_PKEY_encrypt(context.get(), reinterpret_cast<unsigned char*>(out.data()), &length,
                       reinterpret_cast<const unsigned char*>(message.data()),
                       message.size()) != 1) {
    throw openssl_failure("rsa pkcs1 v1.5: encrypt (message of " + std::to_string(message.size()) +
                          " bytes)");
  }
  out.resize(length);
  return out;
}

}  // namespace quorvel::router
