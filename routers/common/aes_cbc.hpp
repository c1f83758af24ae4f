#pragma once

#include <string>
#include <string_view>

namespace quorvel::router {

// How the last block is filled. `Zero` adds zero bytes up to the block size (nothing when the
// input is already a multiple of 16) and, when decrypting, strips every trailing zero byte.
// `None` requires whole blocks.
enum class BlockPadding { None, Zero, Pkcs7 };

// AES-CBC with a 16-, 24- or 32-byte key (AES-128/192/256) and a 16-byte vector; byte strings in
// and out. Throws CryptoError for a wrong key or vector size, a partial block under `None`, or a
// bad PKCS#7 pad when decrypting.
[[nodiscard]] std::string aes_cbc_encrypt(std::string_view key, std::string_view iv,
                                          std::string_view plaintext, BlockPadding padding);
[[nodiscard]] std::string aes_cbc_decrypt(std::string_view key, std::string_view iv,
                                          std::string_view ciphertext, BlockPadding padding);

}  // namespace quorvel::router
