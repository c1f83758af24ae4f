/*
 * Builds a router's self-signed HTTPS identity with OpenSSL. It generates a P-256 key, fills in a
 * version-3 certificate (random serial, validity window, subject equal to issuer, subjectAltName
 * and basic constraints), then signs it with the same key. Any failing OpenSSL step throws
 * std::runtime_error, naming the step and the first queued OpenSSL error.
 */
#include "sim/common/tls_identity.hpp"

#include <openssl/err.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace quorvel::sim {

// ERR_get_error removes the earliest queued error, so only that one is reported.
std::string last_openssl_error() {
  unsigned long code = ERR_get_error();
  if (code == 0) return "no OpenSSL error queued";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

namespace {

[[noreturn]] void fail(const std::string& step) {
  throw std::runtime_error("self-signed certificate: " + step + " failed: " + last_openssl_error());
}

EvpPkeyPtr make_p256_key() {
  EvpPkeyCtxPtr ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_EC, nullptr));
  if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 ||
      EVP_PKEY_CTX_set_ec_paramgen_curve_nid(ctx.get(), NID_X9_62_prime256v1) != 1) {
    fail("key context");
  }
  EVP_PKEY* raw = nullptr;
  if (EVP_PKEY_keygen(ctx.get(), &raw) != 1) fail("key generation");
  return EvpPkeyPtr(raw);
}

// Passing cert as both issuer and subject sets up the context for a self-signed certificate.
// X509_add_ext stores a copy, so the local extension is freed either way.
void add_extension(X509* cert, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  if (ext == nullptr) fail("extension " + value);
  const int added = X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
  if (added != 1) fail("adding extension " + value);
}

}  // namespace

TlsIdentity make_self_signed_identity(const std::string& common_name,
                                      const std::string& ip_address) {
  TlsIdentity identity{X509Ptr(X509_new()), make_p256_key()};
  X509* cert = identity.certificate.get();
  if (cert == nullptr) fail("X509_new");

  // Sixteen random bytes with the top bit cleared make a positive ASN.1 INTEGER.
  unsigned char serial[16];
  if (RAND_bytes(serial, sizeof serial) != 1) fail("serial number");
  serial[0] &= 0x7f;
  BIGNUM* serial_bn = BN_bin2bn(serial, sizeof serial, nullptr);
  const bool serial_ok =
      serial_bn != nullptr && BN_to_ASN1_INTEGER(serial_bn, X509_get_serialNumber(cert));
  BN_free(serial_bn);
  if (!serial_ok) fail("serial number");

  // X.509 versions count from zero, so 2 means version 3, which the extensions need.
  if (X509_set_version(cert, 2) != 1) fail("version");
  // Starts one day back to absorb clock skew, and ends 730 days from now.
  X509_gmtime_adj(X509_getm_notBefore(cert), -24L * 3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 2L * 365 * 24 * 3600);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char*>("ZTE Corporation"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char*>(common_name.c_str()), -1, -1,
                             0);
  // Issuer equal to subject makes the certificate self-signed.
  if (X509_set_issuer_name(cert, name) != 1) fail("issuer");
  if (X509_set_pubkey(cert, identity.private_key.get()) != 1) fail("public key");
  add_extension(cert, NID_subject_alt_name, "IP:" + ip_address + ",DNS:localhost");
  add_extension(cert, NID_basic_constraints, "critical,CA:FALSE");
  // X509_sign returns the signature's length, and 0 only on failure.
  if (X509_sign(cert, identity.private_key.get(), EVP_sha256()) == 0) fail("signing");
  return identity;
}

}  // namespace quorvel::sim
