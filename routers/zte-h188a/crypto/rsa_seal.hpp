#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "routers/zte-h188a/crypto/field_cipher.hpp"

namespace quorvel::router::h188a {

// The `encode` field of a random-mode form: RSA PKCS#1 v1.5 encryption of
// randKey + "+" + rand_iv under the router firmware's 2048-bit public key (PEM
// SubjectPublicKeyInfo), as Base64 of the whole 256-byte block. None when the key cannot be read
// or the encryption fails; callers turn that into their own refusal.
[[nodiscard]] std::optional<std::string> rsa_seal(std::string_view publicKeyPem,
                                                  const RandomSeeds& seeds);

}  // namespace quorvel::router::h188a
