#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel::router::h188a::ops {

// Secrets of one random-mode form: every plaintext encrypted under the same fresh pair of digit
// seeds, and the seeds sealed for the router (`encode`).
struct RandomModeSecrets {
  std::vector<std::string> ciphertexts;  // in the order of the plaintexts
  std::string encode;
};

// Draws the seeds from the secure source, encrypts and seals. Fails with OperationFailedException
// "<operation>: RSA encryption failed" when the router key cannot seal them, and with the secure
// source's own refusal (prefixed by the operation) when no secure random bytes can be had.
[[nodiscard]] RandomModeSecrets seal_in_random_mode(const std::vector<std::string>& plaintexts,
                                                    std::string_view operation);

}  // namespace quorvel::router::h188a::ops
