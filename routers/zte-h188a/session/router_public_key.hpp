#pragma once

#include <string>

#include "routers/common/rsa_public_key.hpp"

namespace quorvel::router::h188a {

// Names a PEM file whose public key replaces the built-in one.
inline constexpr const char* kPublicKeyFileVariable = "QUORVEL_H188A_PUBKEY_FILE";

// The router firmware's RSA public key (2048 bits, exponent 65537) that seals the random keys of
// encrypted form fields, as PEM text: the file named by QUORVEL_H188A_PUBKEY_FILE when that is
// set, else the built-in key. Read at every call, so a changed setting applies to the next write.
// Throws CryptoError naming the variable and the file when the file cannot be read.
[[nodiscard]] std::string router_public_key_pem();

// router_public_key_pem() parsed. Throws CryptoError when the text holds no RSA public key.
[[nodiscard]] RsaPublicKey router_public_key();

}  // namespace quorvel::router::h188a
