#include "tests/http/self_signed_cert.hpp"

#include <openssl/x509v3.h>

#include <stdexcept>
#include <string>

namespace quorvel::testing {
namespace {

void check(bool ok, const char* step) {
  // For example, a failed signature gives "self-signed certificate: signing failed".
  if (!ok) throw std::runtime_error(std::string("self-signed certificate: ") + step + " failed");
}

struct ExtensionDeleter {
  void operator()(X509_EXTENSION* ext) const { X509_EXTENSION_free(ext); }
};

}  // namespace

SelfSignedCert make_self_signed_cert() {
  SelfSignedCert out;
  out.key.reset(EVP_EC_gen("P-256"));
  check(out.key != nullptr, "key generation");
  out.cert.reset(X509_new());
  check(out.cert != nullptr, "certificate allocation");
  X509* cert = out.cert.get();

  // The value 2 selects X.509 v3, which the subject alternative name extension below requires.
  check(X509_set_version(cert, 2) == 1, "version");
  check(ASN1_INTEGER_set(X509_get_serialNumber(cert), 1) == 1, "serial");
  // The validity window runs from 3600 seconds before now to 86400 seconds after.
  check(X509_gmtime_adj(X509_getm_notBefore(cert), -3600) != nullptr, "not before");
  check(X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600) != nullptr, "not after");
  X509_NAME* name = X509_get_subject_name(cert);
  check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                                   0) == 1,
        "subject");
  // Issuer and subject are the same name, which is what makes the certificate self-issued.
  check(X509_set_issuer_name(cert, name) == 1, "issuer");
  check(X509_set_pubkey(cert, out.key.get()) == 1, "public key");

  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // Both the issuer and the subject context point at this certificate, giving the extension
  // builder a context to work from.
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  std::unique_ptr<X509_EXTENSION, ExtensionDeleter> san(
      X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1"));
  check(san != nullptr, "subject alternative name");
  check(X509_add_ext(cert, san.get(), -1) == 1, "adding the alternative name");

  // Signing comes after every field and extension are set, since any later change would invalidate
  // the signature.
  check(X509_sign(cert, out.key.get(), EVP_sha256()) > 0, "signing");
  return out;
}

}  // namespace quorvel::testing
