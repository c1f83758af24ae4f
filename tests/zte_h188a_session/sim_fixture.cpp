/*
 * Generates one 2048-bit RSA private key as PEM text on the first call and returns that same
 * string to every later caller, so the simulators of one test run all share a key.
 */
#include "tests/zte_h188a_session/sim_fixture.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <stdexcept>

namespace quorvel::testing {
namespace {

struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};

// Writes the new key as an unencrypted PEM into a memory BIO and copies the BIO's bytes into a
// string. It throws if the key, the BIO or the PEM write fails.
std::string generateKeyPem() {
  std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_RSA_gen(2048));
  std::unique_ptr<BIO, BioFree> out(BIO_new(BIO_s_mem()));
  if (!key || !out ||
      PEM_write_bio_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
    throw std::runtime_error("test firmware key: generation failed");
  }
  char* data = nullptr;
  const long length = BIO_get_mem_data(out.get(), &data);
  return std::string(data, static_cast<std::size_t>(length));
}

}  // namespace

const std::string& sharedFirmwareKeyPem() {
  // A function-local static is built only once and its initialisation is thread-safe under C++
  // rules, so only the first caller pays for key generation.
  static const std::string pem = generateKeyPem();
  return pem;
}

}  // namespace quorvel::testing
