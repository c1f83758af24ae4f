/*
 * Encrypts a batch of plaintexts for a random-mode router form. It draws fresh seeds, seals them
 * with the router's public key, and then encrypts every plaintext under a cipher mode built from
 * those same seeds. The caller gets the ciphertexts and the seal together, or an exception.
 */
#include "routers/zte-h188a/ops/random_mode.hpp"

#include "host/core/log.hpp"
#include "routers/common/openssl_error.hpp"
#include "routers/common/secure_random.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/zte-h188a/crypto/field_cipher.hpp"
#include "routers/zte-h188a/crypto/rsa_seal.hpp"
#include "routers/zte-h188a/session/router_public_key.hpp"

namespace quorvel::router::h188a::ops {

RandomModeSecrets seal_in_random_mode(const std::vector<std::string>& plaintexts,
                                      std::string_view operation) {
  RandomSeeds seeds;
  try {
    seeds = draw_random_seeds();
  } catch (const SecureRandomUnavailable& error) {
    throw OperationFailedException(std::string(operation) + ": " + error.what());
  }
  std::optional<std::string> encode;
  try {
    encode = rsa_seal(router_public_key_pem(), seeds);
  } catch (const CryptoError& error) {
    log::warn(std::string(operation) + ": the router public key is unusable: " + error.what());
  }
  // A key error is only logged, so an unusable key and an empty seal both end in this one RSA
  // failure.
  if (!encode) throw OperationFailedException(std::string(operation) + ": RSA encryption failed");
  RandomModeSecrets secrets;
  // One mode serves every plaintext, so all the ciphertexts share the seeds that `encode` carries.
  const auto mode = CipherMode::random(seeds);
  for (const auto& plaintext : plaintexts)
    secrets.ciphertexts.push_back(wlan_cipher(plaintext, mode));
  secrets.encode = *std::move(encode);
  return secrets;
}

}  // namespace quorvel::router::h188a::ops
