#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace quorvel::testing {

struct X509Deleter {
  void operator()(X509* cert) const { X509_free(cert); }
};
struct PkeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};

// A certificate for 127.0.0.1 signed by its own key, as a router presents one.
struct SelfSignedCert {
  std::unique_ptr<X509, X509Deleter> cert;
  std::unique_ptr<EVP_PKEY, PkeyDeleter> key;
};

// Made fresh for each call; throws std::runtime_error when OpenSSL fails.
SelfSignedCert make_self_signed_cert();

}  // namespace quorvel::testing
