/*
 * Checks http::host_of, which turns a URL into a host key. The key is the lower-cased host, with
 * IPv6 kept in brackets and a port only when it differs from the scheme's default. URLs that
 * cannot be parsed, or that parse but have no host, throw a bridge error of kind InvalidRequest,
 * and perform rejects such a URL before it checks anything else.
 */
#include <gtest/gtest.h>

#include "tests/http/bridge_test_support.hpp"

namespace quorvel::testing {
namespace {

// Port 443 is dropped only under https and port 80 only under http, so http on 443 keeps ":443" in
// the key. Surrounding spaces are trimmed, the path, query and fragment never reach the key, and
// 0x7f.1 comes back as 127.0.0.1.
TEST(HostOfTest, KeyIsHostPlusANonDefaultPort) {
  struct Case {
    const char* url;
    const char* key;
  };
  const Case cases[] = {
      {"https://192.168.1.1/", "192.168.1.1"},
      {"http://192.168.1.1", "192.168.1.1"},
      {"https://192.168.1.1:443/x", "192.168.1.1"},
      {"http://192.168.1.1:80/", "192.168.1.1"},
      {"https://192.168.1.1:8443/", "192.168.1.1:8443"},
      {"http://192.168.1.1:443/", "192.168.1.1:443"},
      {"http://Router.Home:8080/a?b#c", "router.home:8080"},
      {"http://[::1]:80/", "[::1]"},
      {"http://[FE80::1]:8080/", "[fe80::1]:8080"},
      {"http://0x7f.1/", "127.0.0.1"},
      {"  http://192.168.0.1/  ", "192.168.0.1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(http::host_of(c.url), c.key) << c.url;
  }
}

// There are two message families: "url has no host" for a URL that parses without a host, and "bad
// url: " for one that does not parse at all. The second includes a bare address with no scheme,
// the empty string and port 99999, which is above 65535.
TEST(HostOfTest, UnparsableAndHostlessUrlsAreInvalidRequests) {
  struct Case {
    const char* url;
    const char* message_start;
  };
  const Case cases[] = {
      {"data:text/plain,x", "url has no host"},
      {"mailto:admin@router", "url has no host"},
      {"http://", "url has no host"},
      {"not a url", "bad url: "},
      {"192.168.1.1", "bad url: "},
      {"", "bad url: "},
      {"https://192.168.1.1:99999/", "bad url: "},
  };
  for (const auto& c : cases) {
    const auto error = bridge_error_of([&] { http::host_of(c.url); });
    // The error is asserted to exist before its kind and message are read, so a call that throws
    // nothing stops this row without dereferencing an empty result.
    ASSERT_TRUE(error) << c.url;
    EXPECT_EQ(error->kind(), BridgeErrorKind::InvalidRequest) << c.url;
    EXPECT_TRUE(error->message().starts_with(c.message_start)) << c.url << ": " << error->message();
  }
}

TEST(HostOfTest, PerformRefusesTheUrlBeforeAnythingElse) {
  http::HttpState state;
  // The method is bad too, but the URL is looked at first.
  const auto error = bridge_error_of([&] { http::perform(state, request("", "data:,x")); });
  ASSERT_TRUE(error);
  // The exact host message, not the method one, shows that the URL check ran first.
  EXPECT_EQ(error->message(), "url has no host");
}

}  // namespace
}  // namespace quorvel::testing
