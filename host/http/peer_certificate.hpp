#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace quorvel::http {

constexpr std::uint16_t kDefaultCertificatePort = 443;
constexpr std::chrono::milliseconds kDefaultCertificateLimit{3000};

// The SHA-256 of the DER form of the certificate that `host` presents first (its own, not a
// chain certificate) when a TLS connection is opened to it, in lower-case hexadecimal. Nothing
// when the host cannot be reached within `limit` or does not speak TLS there. The certificate is
// not judged: routers sign their own, and the point is to recognise the same one again.
// Throws BridgeError InvalidRequest for a host that is not a bare address or name.
std::optional<std::string> peer_certificate_sha256(const std::string& host, std::uint16_t port,
                                                   std::chrono::milliseconds limit);

}  // namespace quorvel::http
