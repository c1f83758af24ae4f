#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>
#include <set>
#include <string>

#include "routers/common/base64.hpp"
#include "routers/common/digest.hpp"
#include "routers/zte-h188a/crypto/field_cipher.hpp"
#include "routers/zte-h188a/crypto/rsa_seal.hpp"

namespace h188a = quorvel::router::h188a;
using quorvel::router::to_hex;

// The expected values below come from OpenSSL's command-line tool, not from the code under test:
//   K=$(printf '%s' "$TOKEN" | openssl dgst -sha256 -r | cut -c1-64)
//   IV=$(printf '%s' "$(printf '%s' "$TOKEN" | rev)" | openssl dgst -sha256 -r | cut -c1-32)
//   python3 -c '<plaintext zero-padded to a multiple of 16>' |
//     openssl enc -aes-256-cbc -K $K -iv $IV -nopad | base64 -w0
// and for random mode the same with K from randKey and IV from rand_iv (not reversed).

TEST(H188aFieldCipher, TokenModeKeyAndVector) {
  const auto mode = h188a::CipherMode::token("abc123XYZ");
  EXPECT_EQ(to_hex(mode.key()), "2fdd330a7315dcca1280fc383f30920c3d6e47ada357765d7816a15cd961e267");
  EXPECT_EQ(to_hex(mode.iv()), "2994257f2f508afd58d7c26120724f9b");
}

TEST(H188aFieldCipher, TokenIsReversedByCharactersNotBytes) {
  // printf '%s' 'köt' | openssl dgst -sha256 -r | cut -c1-32
  EXPECT_EQ(to_hex(h188a::CipherMode::token("t\xC3\xB6k").iv()),
            "171ff0009c7468dbfec74b3501342707");
}

TEST(H188aFieldCipher, TokenModeCiphertextsMatchOpenssl) {
  struct Case {
    std::string plaintext;
    const char* base64;
  };
  const Case cases[] = {
      {"correct horse battery", "/uDl0pbe9YQebZEGBiI4dTCc6ajTXuF/SB40naWENJs="},  // padded to 32
      {"0123456789abcdef", "kAFQl4OJURO0oLSEZuT/mg=="},  // a whole block gains no padding
      {std::string(h188a::kEmptySecretMarker), "P5yESod7DFN80yrSJH7CQg=="},
  };
  const auto mode = h188a::CipherMode::token("abc123XYZ");
  for (const auto& c : cases) EXPECT_EQ(h188a::wlan_cipher(c.plaintext, mode), c.base64);
}

TEST(H188aFieldCipher, RandomModeMatchesOpenssl) {
  const h188a::RandomSeeds seeds{"1234567890123456", "6543210987654321"};
  const auto mode = h188a::CipherMode::random(seeds);
  EXPECT_EQ(to_hex(mode.key()), "7a51d064a1a216a692f753fcdab276e4ff201a01d8b66f56d50d4d719fd0dc87");
  EXPECT_EQ(to_hex(mode.iv()), "754f0d59581e79a5560a8901ef676294");
  EXPECT_EQ(h188a::wlan_cipher("Secret-Pass 63", mode), "r7AOVKg2sP7++1LD0AteFA==");
  EXPECT_EQ(h188a::wlan_cipher(h188a::kEmptySecretMarker, mode), "ehmk8CtZxDhIZqogVfYUKg==");
}

TEST(H188aFieldCipher, EmptySecretMarkerIsSixTabs) {
  EXPECT_EQ(h188a::kEmptySecretMarker, "\t\t\t\t\t\t");
}

TEST(H188aFieldCipher, DecipherInvertsTokenMode) {
  const auto mode = h188a::CipherMode::token("tok-1");
  const std::string passphrases[] = {"a", "exactly sixteen!", "with\ttab and spaces ~",
                                     std::string(63, 'x'), std::string(h188a::kEmptySecretMarker)};
  for (const auto& passphrase : passphrases) {
    EXPECT_EQ(h188a::wlan_decipher(h188a::wlan_cipher(passphrase, mode), "tok-1"), passphrase);
  }
}

TEST(H188aFieldCipher, DecipherRefusals) {
  const auto underOtherToken = h188a::wlan_cipher("passphrase123", h188a::CipherMode::token("A"));
  struct Case {
    std::string ciphertext;
    std::string token;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"", "tok", std::nullopt},
      {underOtherToken, "", std::nullopt},
      {"not base64!", "tok", std::nullopt},
      {quorvel::router::base64_encode("short"), "tok", std::nullopt},  // not a whole block
      // Decrypting under the wrong token gives bytes outside printable ASCII.
      {underOtherToken, "B", std::nullopt},
      // Only zero bytes: the empty text.
      {h188a::wlan_cipher(std::string(16, '\0'), h188a::CipherMode::token("tok")), "tok", ""},
      // Control characters other than tab are a failed decryption.
      {h188a::wlan_cipher("bell\a", h188a::CipherMode::token("tok")), "tok", std::nullopt},
      {h188a::wlan_cipher("caf\xC3\xA9", h188a::CipherMode::token("tok")), "tok", std::nullopt},
      // The router's character references are decoded.
      {h188a::wlan_cipher("Tom&amp;Jerry", h188a::CipherMode::token("tok")), "tok", "Tom&Jerry"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(h188a::wlan_decipher(c.ciphertext, c.token), c.expected) << c.ciphertext;
  }
}

TEST(H188aRandomDigits, SixteenDecimalDigitsFreshEachTime) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const auto digits = h188a::random_digits();
    ASSERT_EQ(digits.size(), 16U);
    for (const char c : digits) ASSERT_TRUE(c >= '0' && c <= '9') << digits;
    seen.insert(digits);
  }
  EXPECT_EQ(seen.size(), 50U);
  const auto seeds = h188a::draw_random_seeds();
  EXPECT_NE(seeds.randKey, seeds.rand_iv);
}

namespace {

struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
struct ContextFree {
  void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};

std::string public_pem(EVP_PKEY* key) {
  std::unique_ptr<BIO, BioFree> out(BIO_new(BIO_s_mem()));
  PEM_write_bio_PUBKEY(out.get(), key);
  char* data = nullptr;
  const long size = BIO_get_mem_data(out.get(), &data);
  return std::string(data, static_cast<std::size_t>(size));
}

std::string private_decrypt(EVP_PKEY* key, const std::string& block) {
  std::unique_ptr<EVP_PKEY_CTX, ContextFree> context(EVP_PKEY_CTX_new(key, nullptr));
  EVP_PKEY_decrypt_init(context.get());
  EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING);
  std::size_t size = 0;
  const auto* in = reinterpret_cast<const unsigned char*>(block.data());
  EVP_PKEY_decrypt(context.get(), nullptr, &size, in, block.size());
  std::string out(size, '\0');
  if (EVP_PKEY_decrypt(context.get(), reinterpret_cast<unsigned char*>(out.data()), &size, in,
                       block.size()) != 1) {
    return "<decryption failed>";
  }
  out.resize(size);
  return out;
}

}  // namespace

TEST(H188aRsaSeal, SealsBothSeedsJoinedByPlusInOneFullBlock) {
  std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_RSA_gen(2048));
  ASSERT_TRUE(key);
  const auto pem = public_pem(key.get());
  const h188a::RandomSeeds seeds{"0123456789012345", "9876543210987654"};
  const auto sealed = h188a::rsa_seal(pem, seeds);
  ASSERT_TRUE(sealed.has_value());
  const auto block = quorvel::router::base64_decode(*sealed);
  ASSERT_TRUE(block.has_value());
  EXPECT_EQ(block->size(), 256U);
  EXPECT_EQ(private_decrypt(key.get(), *block), "0123456789012345+9876543210987654");
  // PKCS#1 v1.5 padding is random: the same seeds seal differently every time.
  EXPECT_NE(h188a::rsa_seal(pem, seeds), sealed);
}

TEST(H188aRsaSeal, AnUnreadableKeyGivesNone) {
  EXPECT_FALSE(
      h188a::rsa_seal("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n", {"1", "2"})
          .has_value());
  EXPECT_FALSE(h188a::rsa_seal("", {"1", "2"}).has_value());
}
