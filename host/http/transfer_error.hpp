#pragma once

#include <curl/curl.h>

#include <string>

#include "host/core/command_error.hpp"

namespace quorvel::http {

// A failed libcurl call as the Host's error record: a time-out is Timeout 0 (the caller puts in
// the limit that applied), a failure to reach the peer is Network "connect: …", a request that
// could not be built is InvalidRequest, and the rest is Tls or Network by its description.
// `detail` is libcurl's error buffer for the transfer; empty means its generic text is used.
BridgeError map_transfer_error(CURLcode code, const std::string& detail);

}  // namespace quorvel::http
