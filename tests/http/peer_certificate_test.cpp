/*
 * Tests peer_certificate_sha256, which connects to an address and port and answers the lowercase
 * hex SHA-256 of the certificate the peer presents, or nothing when no TLS answers. The expected
 * digest is worked out independently from the server's DER bytes through OpenSSL. The
 * http_peer_certificate command is then driven through the dispatcher, where a digest or a null
 * both come back as a successful value and any host other than a bare address is refused.
 */
#include "host/http/peer_certificate.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "host/core/dispatcher.hpp"
#include "host/http/http_bridge.hpp"
#include "tests/http/test_server.hpp"

namespace quorvel::testing {
namespace {

using namespace std::chrono_literals;

// Worked out here from the server's own certificate, apart from the way the Host reads it.
std::string sha256_hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // EVP_Digest stores the digest size in length, 32 bytes for SHA-256, so the loop emits two hex
  // digits per byte, 64 characters in all.
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  std::string out;
  // Three bytes hold two hex digits plus the NUL that snprintf writes.
  char pair[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    out += pair;
  }
  return out;
}

TEST(PeerCertificate, IsTheDigestOfTheCertificateTheServerPresents) {
  TestServer first;
  // Two servers let the test show that the digest follows the certificate presented, not the
  // address.
  TestServer second;
  first.start();
  second.start();
  const auto port = [](const TestServer& s) { return static_cast<std::uint16_t>(s.port()); };

  const auto seen = http::peer_certificate_sha256("127.0.0.1", port(first), 3000ms);
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(*seen, sha256_hex(first.certificate_der()));
  EXPECT_EQ(seen->size(), 64u);
  // Read again it is the same, and another server's own certificate gives another digest.
  EXPECT_EQ(http::peer_certificate_sha256("127.0.0.1", port(first), 3000ms), seen);
  EXPECT_EQ(http::peer_certificate_sha256("127.0.0.1", port(second), 3000ms),
            sha256_hex(second.certificate_der()));
  EXPECT_NE(sha256_hex(second.certificate_der()), *seen);
}

TEST(PeerCertificate, NothingWhereNoTlsAnswers) {
  TestServer plain(TestServer::Scheme::Http);
  plain.routes().Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("router", "text/plain");
  });
  plain.start();
  // A server that answers plain HTTP gives nullopt rather than an error, as does the closed port
  // below.
  EXPECT_EQ(
      http::peer_certificate_sha256("127.0.0.1", static_cast<std::uint16_t>(plain.port()), 3000ms),
      std::nullopt);
  const auto closed = static_cast<std::uint16_t>(unused_loopback_port());
  EXPECT_EQ(http::peer_certificate_sha256("127.0.0.1", closed, 3000ms), std::nullopt);
}

class PeerCertificateCommand : public ::testing::Test {
 protected:
  PeerCertificateCommand() : pool_(1), dispatcher_(registry_, pool_) {
    http::register_http_commands(registry_, state_);
  }

  // run() answers the envelope, so success values and errors can be compared as Json.
  Json run(Json args) { return dispatcher_.dispatch("http_peer_certificate", args).envelope(); }

  http::HttpState state_;
  CommandRegistry registry_;
  WorkerPool pool_;
  Dispatcher dispatcher_;
};

TEST_F(PeerCertificateCommand, AnswersTheDigestOrNull) {
  TestServer server;
  server.start();
  EXPECT_EQ(run({{"host", "127.0.0.1"}, {"port", server.port()}, {"timeoutMs", 3000}}),
            (Json{{"ok", true}, {"value", sha256_hex(server.certificate_der())}}));
  const int closed = unused_loopback_port();
  // timeoutMs is left out here, so it is optional, and an unreachable port is still a success with
  // a null value.
  EXPECT_EQ(run({{"host", "127.0.0.1"}, {"port", closed}}),
            (Json{{"ok", true}, {"value", nullptr}}));
}

TEST_F(PeerCertificateCommand, RefusesAnythingButABareAddress) {
  // Empty text, a path, an @ part and a space are each refused by the bridge as an InvalidRequest
  // object, unlike the dispatcher's bare-text refusal of a missing argument below.
  for (const char* host : {"", "127.0.0.1/path", "127.0.0.1@evil", "a b"}) {
    const Json answer = run({{"host", host}, {"port", 443}});
    EXPECT_EQ(answer["ok"], false) << host;
    EXPECT_EQ(answer["error"]["kind"], "InvalidRequest") << host << " " << answer.dump();
  }
  // A missing argument is refused before any work, in the dispatcher's plain words.
  const Json missing = run(Json::object());
  EXPECT_EQ(missing["ok"], false);
  ASSERT_TRUE(missing["error"].is_string()) << missing.dump();
  EXPECT_NE(missing["error"].get<std::string>().find("host"), std::string::npos) << missing.dump();
}

}  // namespace
}  // namespace quorvel::testing
