/*
 * Supplies the router's RSA public key as PEM text and as a parsed key. router_public_key_pem
 * picks the file named by the environment variable, or else the built-in text. router_public_key
 * parses that text and adds the variable and the path to a parse error only when a file was used.
 */
#include "routers/zte-h188a/session/router_public_key.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "routers/common/openssl_error.hpp"

namespace quorvel::router::h188a {
namespace {

// The built-in default. Firmware builds differ, so installations whose router uses another key
// point QUORVEL_H188A_PUBKEY_FILE at that key.
constexpr const char* kBuiltInKey =
    "-----BEGIN PUBLIC KEY-----\n"
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAsQZzpSUCwG76oCOQduOb\n"
    "5ehtdUvEIjy1QtF2BvOjzjOnT6vqgnf4FpS/pi3/tCUi+W4mVaeDFwdGP3U6JgMq\n"
    "MkNU+LRjY99p2fkHI5sDjFofxK60L8ydF2Z10jGjM+viobeiExTQFgCNiOoWJKGZ\n"
    "Qnni1tOcpheNkhKsNjAp137SWjoimrJg6tIKjLnGn/kh0N/84ma5ZcOomFOAlYXb\n"
    "24X2qVXqzbYqMWmwPpT7blkulxV654DIT0dDxGUoxIJdeQJkdQPOMnu5zmJflnTu\n"
    "FLDLS5jfLeRXDofJnta5i2QbMHD3sf2k3lxJfdwnPhLB50Okhvmfbc8zMsKdRcYa\n"
    "HQIDAQAB\n"
    "-----END PUBLIC KEY-----";

}  // namespace

std::string router_public_key_pem() {
  const char* path = std::getenv(kPublicKeyFileVariable);
  // An unset variable and an empty one both mean the built-in key.
  if (path == nullptr || *path == '\0') return kBuiltInKey;
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  // Fails when the file cannot be opened or when streaming it inserts nothing, so an empty file
  // throws here instead of reaching the parser.
  if (!file || !(text << file.rdbuf())) {
    throw CryptoError(std::string(kPublicKeyFileVariable) + "=" + path + ": cannot read the file");
  }
  return text.str();
}

RsaPublicKey router_public_key() {
  const std::string pem = router_public_key_pem();
  try {
    return RsaPublicKey::from_pem(pem);
  } catch (const CryptoError& error) {
    const char* path = std::getenv(kPublicKeyFileVariable);
    // An error from the built-in key is rethrown unchanged, since there is no file to name.
    if (path == nullptr || *path == '\0') throw;
    throw CryptoError(std::string(kPublicKeyFileVariable) + "=" + path + ": " + error.what());
  }
}

}  // namespace quorvel::router::h188a
