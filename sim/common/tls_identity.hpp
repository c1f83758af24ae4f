#pragma once

#include <string>

#include "sim/common/openssl_handles.hpp"

namespace quorvel::sim {

// A certificate and its private key, as a router's built-in self-signed HTTPS identity.
struct TlsIdentity {
  X509Ptr certificate;
  EvpPkeyPtr private_key;
};

// Makes a fresh self-signed certificate (P-256 key, SHA-256 signature) whose subject is
// common_name and whose subjectAltName carries ip_address, valid from yesterday for two years.
TlsIdentity make_self_signed_identity(const std::string& common_name,
                                      const std::string& ip_address);

}  // namespace quorvel::sim
