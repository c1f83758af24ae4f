// The router's RSA public key is a setting: built in, or the PEM file named by
// QUORVEL_H188A_PUBKEY_FILE.
#include "routers/zte-h188a/session/router_public_key.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "routers/common/base64.hpp"
#include "routers/common/openssl_error.hpp"
#include "sim/zte-h188a/h188a_simulator.hpp"
#include "tests/zte_h188a_support/simulated_h188a.hpp"

namespace quorvel::router::h188a {
namespace {

// The setting is cleared before and after every test, so each starts on the built-in key and none
// leaves the variable set for another. The temporary file name includes the process id, and the
// destructor removes the file.
class RouterPublicKeyTest : public ::testing::Test {
 protected:
  RouterPublicKeyTest() { unsetenv(kPublicKeyFileVariable); }
  ~RouterPublicKeyTest() override {
    unsetenv(kPublicKeyFileVariable);
    std::filesystem::remove(path_);
  }

  std::filesystem::path path_ =
      std::filesystem::temp_directory_path() / ("h188a-key-" + std::to_string(getpid()) + ".pem");
};

// The built-in key is 450 characters of PEM, and its 256-byte modulus makes it 2048 bits.
TEST_F(RouterPublicKeyTest, BuiltInKeyIsA2048BitSubjectPublicKeyInfo) {
  const std::string pem = router_public_key_pem();
  EXPECT_EQ(pem.size(), 450u);
  EXPECT_EQ(pem.rfind("-----BEGIN PUBLIC KEY-----\n", 0), 0u);
  EXPECT_EQ(router_public_key().size_bytes(), 256u);
}

TEST_F(RouterPublicKeyTest, FileNamedByTheSettingReplacesTheBuiltInKey) {
  sim::H188aOptions options;
  options.rsa_private_key_pem = testing::shared_firmware_key_pem();
  // The simulator holds the shared firmware private key and writes out the matching public key.
  // Setting the variable after other tests have run changes the answer, which shows the file is
  // read when the key is asked for.
  const sim::H188aSimulator router(options);
  router.write_public_key_pem(path_);
  setenv(kPublicKeyFileVariable, path_.c_str(), 1);

  EXPECT_EQ(router_public_key_pem(), router.public_key_pem());
  // What the console seals, the router's private key opens.
  const std::string sealed =
      router_public_key().encrypt_pkcs1_v15("1234567890123456+6543210987654321");
  EXPECT_EQ(router.rsa_decrypt(base64_encode(sealed)), "1234567890123456+6543210987654321");
}

TEST_F(RouterPublicKeyTest, UnusableFileIsAnErrorNamingTheSetting) {
  // When the file is missing, the whole message is fixed: the variable, its value, and "cannot
  // read the file".
  setenv(kPublicKeyFileVariable, "/nonexistent/router.pem", 1);
  try {
    (void)router_public_key();
    FAIL() << "a missing key file was accepted";
  } catch (const CryptoError& error) {
    EXPECT_EQ(std::string(error.what()),
              "QUORVEL_H188A_PUBKEY_FILE=/nonexistent/router.pem: cannot read the file");
  }
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // variable points to it. For a file without a key, only the prefix naming the setting is
  // checked, and the rest comes from the key parser.
  std::ofstream(path_) << "not a key";
  setenv(kPublicKeyFileVariable, path_.c_str(), 1);
  try {
    (void)router_public_key();
    FAIL() << "a file without a key was accepted";
  } catch (const CryptoError& error) {
    EXPECT_EQ(
        std::string(error.what()).rfind("QUORVEL_H188A_PUBKEY_FILE=" + path_.string() + ": ", 0),
        0u)
        << error.what();
  }
}

}  // namespace
}  // namespace quorvel::router::h188a
