/*
 * Tests the shared crypto helpers: fixed digests and hex output, base64 round trips and refusals,
 * a published AES-CBC vector with each padding mode, RSA PKCS#1 v1.5 sealing checked by decrypting
 * with OpenSSL and the private key, and the secure random source. The deleter structs hold OpenSSL
 * objects in unique_ptr, so they are freed on every early ASSERT return.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>
#include <set>
#include <string>

#include "routers/common/aes_cbc.hpp"
#include "routers/common/base64.hpp"
#include "routers/common/digest.hpp"
#include "routers/common/openssl_error.hpp"
#include "routers/common/rsa_public_key.hpp"
#include "routers/common/secure_random.hpp"

namespace quorvel::router {
namespace {

TEST(Digest, KnownVectors) {
  EXPECT_EQ(md5_hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(md5_hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(sha256("abc").size(), 32u);
  // to_hex writes two lower-case digits for each byte, zero and 0xff included.
  EXPECT_EQ(to_hex(std::string("\x00\xff\x10", 3)), "00ff10");
}

// Prefixes of 0 to 9 bytes cover each length remainder mod 3, so no padding, one '=' and two '='
// are all round-tripped. The 0x00 and 0xff bytes check binary data as well as text.
TEST(Base64, RoundTripsEveryTailLength) {
  const std::string data("\x00\x01\xfe\xffhello", 9);
  for (std::size_t n = 0; n <= data.size(); ++n) {
    const auto encoded = base64_encode(data.substr(0, n));
    EXPECT_EQ(base64_decode(encoded), data.substr(0, n)) << n;
  }
  EXPECT_EQ(base64_encode("foobar"), "Zm9vYmFy");
  EXPECT_EQ(base64_encode("fo"), "Zm8=");
}

TEST(Base64, RefusesMalformedText) {
  // In turn: no padding, padding mid-text, a space, a trailing newline, too much padding, a sign
  // outside the alphabet, and a leading '='; each must give no value.
  for (const char* bad : {"Zm8", "Zm=8", "Zm 8=", "Zm8=\n", "Z===", "Zm$=", "=Zm8"}) {
    EXPECT_FALSE(base64_decode(bad).has_value()) << bad;
  }
}

TEST(AesCbc, MatchesTheFips197CbcVector) {
  // NIST SP 800-38A F.2.5, CBC-AES256.Encrypt, first block.
  const auto hex = [](std::string_view h) {
    std::string out;
    for (std::size_t i = 0; i < h.size(); i += 2) {
      out.push_back(static_cast<char>(std::stoi(std::string(h.substr(i, 2)), nullptr, 16)));
    }
    return out;
  };
  const auto key = hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const auto iv = hex("000102030405060708090a0b0c0d0e0f");
  const auto plain = hex("6bc1bee22e409f96e93d7e117393172a");
  // With no padding, one whole 16-byte block encrypts to exactly one block.
  const auto cipher = aes_cbc_encrypt(key, iv, plain, BlockPadding::None);
  EXPECT_EQ(to_hex(cipher), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
  EXPECT_EQ(aes_cbc_decrypt(key, iv, cipher, BlockPadding::None), plain);
}

// Zero padding fills up to the next multiple of 16 and adds nothing to empty or whole input: 0→0,
// 3→16, 16→16, 17→32. PKCS#7 always adds at least one byte, so 0→16 and 16→32. None of these
// plaintexts ends in a zero byte, and each decrypts back exactly.
TEST(AesCbc, PaddingModes) {
  const std::string key(32, 'k');
  const std::string iv(16, 'i');
  struct Case {
    std::string plain;
    BlockPadding padding;
    std::size_t cipher_size;
  };
  const Case cases[] = {
      {"", BlockPadding::Zero, 0},
      {"abc", BlockPadding::Zero, 16},
      {std::string(16, 'a'), BlockPadding::Zero, 16},  // already whole: nothing added
      {std::string(17, 'a'), BlockPadding::Zero, 32},
      {"", BlockPadding::Pkcs7, 16},
      {std::string(16, 'a'), BlockPadding::Pkcs7, 32},
  };
  for (const auto& c : cases) {
    const auto cipher = aes_cbc_encrypt(key, iv, c.plain, c.padding);
    EXPECT_EQ(cipher.size(), c.cipher_size) << c.plain.size();
    EXPECT_EQ(aes_cbc_decrypt(key, iv, cipher, c.padding), c.plain) << c.plain.size();
  }
  // Zero padding is the plain cipher of the zero-filled block.
  EXPECT_EQ(
      aes_cbc_encrypt(key, iv, "abc", BlockPadding::Zero),
      aes_cbc_encrypt(key, iv, std::string("abc") + std::string(13, '\0'), BlockPadding::None));
}

// A 15-byte key, an 8-byte IV, and a 1-byte plaintext with no padding each throw on encrypt.
// Sixteen arbitrary bytes decrypted under PKCS#7 throw because their last block is not valid
// padding.
TEST(AesCbc, RefusesBadSizes) {
  EXPECT_THROW(
      (void)aes_cbc_encrypt(std::string(15, 'k'), std::string(16, 'i'), "x", BlockPadding::Zero),
      CryptoError);
  EXPECT_THROW(
      (void)aes_cbc_encrypt(std::string(16, 'k'), std::string(8, 'i'), "x", BlockPadding::Zero),
      CryptoError);
  EXPECT_THROW(
      (void)aes_cbc_encrypt(std::string(16, 'k'), std::string(16, 'i'), "x", BlockPadding::None),
      CryptoError);
  EXPECT_THROW((void)aes_cbc_decrypt(std::string(16, 'k'), std::string(16, 'i'),
                                     std::string(16, 'x'), BlockPadding::Pkcs7),
               CryptoError);
}

// The deleters let unique_ptr free each OpenSSL object on every path out of a test.
struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
struct ContextFree {
  void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};

TEST(RsaPublicKey, Pkcs1V15BlockDecryptsWithThePrivateKey) {
  // A fresh 2048-bit pair; only its public half is written out as PEM and loaded, as a router
  // would send it.
  std::unique_ptr<EVP_PKEY, PkeyFree> pair(EVP_RSA_gen(2048));
  ASSERT_TRUE(pair);
  std::unique_ptr<BIO, BioFree> out(BIO_new(BIO_s_mem()));
  ASSERT_EQ(PEM_write_bio_PUBKEY(out.get(), pair.get()), 1);
  char* data = nullptr;
  // The memory BIO's data has no terminating NUL, so the returned length bounds the copy.
  const long length = BIO_get_mem_data(out.get(), &data);
  const std::string pem(data, static_cast<std::size_t>(length));

  const auto key = RsaPublicKey::from_pem(pem);
  // 2048 bits is 256 bytes, so the key size and every sealed block are 256 bytes.
  EXPECT_EQ(key.size_bytes(), 256u);
  const std::string message = "1234567890123456+6543210987654321";
  const auto sealed = key.encrypt_pkcs1_v15(message);
  ASSERT_EQ(sealed.size(), 256u);
  // PKCS#1 v1.5 padding holds random bytes, so the same message seals differently each time.
  EXPECT_NE(sealed, key.encrypt_pkcs1_v15(message)) << "padding must be random";

  std::unique_ptr<EVP_PKEY_CTX, ContextFree> context(EVP_PKEY_CTX_new(pair.get(), nullptr));
  ASSERT_EQ(EVP_PKEY_decrypt_init(context.get()), 1);
  ASSERT_EQ(EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING), 1);
  // The buffer is sized to the modulus; EVP_PKEY_decrypt writes the real length into plain_length,
  // and the string is then cut to it.
  std::string plain(256, '\0');
  std::size_t plain_length = plain.size();
  ASSERT_EQ(
      EVP_PKEY_decrypt(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &plain_length,
                       reinterpret_cast<const unsigned char*>(sealed.data()), sealed.size()),
      1);
  plain.resize(plain_length);
  EXPECT_EQ(plain, message);

  // PKCS#1 v1.5 takes at most 256 − 11 = 245 bytes with this key, so 246 must throw.
  EXPECT_THROW((void)key.encrypt_pkcs1_v15(std::string(246, 'x')), CryptoError);
}

TEST(RsaPublicKey, RefusesTextWithoutAKey) {
  // Text with no PEM markers and a PEM block whose body is not a key both throw CryptoError.
  EXPECT_THROW((void)RsaPublicKey::from_pem("not a key"), CryptoError);
  EXPECT_THROW(
      (void)RsaPublicKey::from_pem("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n"),
      CryptoError);
}

TEST(SecureRandom, GivesTheRequestedLengthAndVaries) {
  EXPECT_EQ(secure_random_bytes(0).size(), 0u);
  EXPECT_EQ(secure_random_bytes(33).size(), 33u);
  std::set<std::uint32_t> seen;
  // More than 8 distinct values out of 16 draws only shows that the output varies; it is no test
  // of quality.
  for (int i = 0; i < 16; ++i) seen.insert(secure_random_u32());
  EXPECT_GT(seen.size(), 8u);
}

}  // namespace
}  // namespace quorvel::router
