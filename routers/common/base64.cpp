/*
 * Converts bytes to and from standard Base64 with OpenSSL's block functions. Decoding checks the
 * text strictly before the call, because the OpenSSL decoder accepts more than padded Base64, and
 * then removes the bytes it produced for the "=" padding.
 */
#include "routers/common/base64.hpp"

#include <openssl/evp.h>

namespace quorvel::router {

std::string base64_encode(std::string_view bytes) {
  // Four characters per three bytes, rounded up, plus one for the terminating zero that
  // EVP_EncodeBlock writes: 5 bytes give 8 characters in a 9-byte buffer.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(written));
  return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  // EVP_DecodeBlock would skip surrounding white space; Base64 from a router field has none.
  for (const char c : text) {
    const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
    if (!alphabet) return std::nullopt;
  }
  // Only the last two places may hold "=", so at most two pad characters are counted and any other
  // "=" is rejected.
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
  if (text.substr(0, text.size() - padding).find('=') != std::string_view::npos)
    return std::nullopt;

  std::string out(text.size() / 4 * 3, '\0');
  const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (written < 0) return std::nullopt;
  // EVP_DecodeBlock counts pad characters as zero bytes: "QQ==" writes 3 bytes, and dropping 2
  // leaves 1.
  out.resize(static_cast<std::size_t>(written) - padding);
  return out;
}

}  // namespace quorvel::router
