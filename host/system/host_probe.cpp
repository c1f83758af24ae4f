/*
 * Checks whether a TCP port accepts connections. probe_host resolves host and port with
 * getaddrinfo, then starts a non-blocking connect to the first address and waits on poll until a
 * deadline. It reports reachability and the time elapsed since before resolution. The address list
 * is owned by a unique_ptr that calls freeaddrinfo. The socket is owned by a UniqueFd, so both are
 * released on every return and throw.
 */
#include "host/system/host_probe.hpp"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

#include "host/core/command_error.hpp"
#include "host/system/unique_fd.hpp"

namespace quorvel {
namespace {

using Clock = std::chrono::steady_clock;

struct AddrInfoDeleter {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};
using AddrInfoList = std::unique_ptr<addrinfo, AddrInfoDeleter>;

// Any address family, stream sockets only. The port goes in as a decimal service string, so 443
// becomes "443".
AddrInfoList resolve(const std::string& host, std::uint16_t port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* raw = nullptr;
  const int rc = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &raw);
  // Wrapped before rc is checked, so a list returned alongside an error is still freed when the
  // throw follows.
  AddrInfoList list(raw);
  if (rc != 0) {
    // EAI_SYSTEM means the real reason is in errno.
    const std::string why = rc == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(rc);
    throw BridgeError(BridgeErrorKind::Probe, "resolve: " + why);
  }
  if (!list) throw BridgeError(BridgeErrorKind::Probe, "no addresses resolved");
  return list;
}

// True when the connection was established before the deadline; closed again at once.
bool connects(const addrinfo& address, Clock::time_point deadline) {
  const UniqueFd socket(::socket(
      address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol));
  if (socket.get() < 0) return false;
  // A connect that finishes at once counts as reachable. Any failure other than EINPROGRESS counts
  // as unreachable.
  if (::connect(socket.get(), address.ai_addr, address.ai_addrlen) == 0) return true;
  if (errno != EINPROGRESS) return false;

  while (true) {
    const auto now = Clock::now();
    if (now >= deadline) return false;
    // Rounded up, so that the wait never ends before the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    pollfd watched{socket.get(), POLLOUT, 0};
    // poll takes an int of milliseconds, so each wait is capped at 60 s and the loop recomputes
    // what is left. For example, 2.3 ms left waits 3 ms.
    const int ready = ::poll(&watched, 1, static_cast<int>(std::min<std::int64_t>(left, 60'000)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return false;
    // A wait that ran out loops back, and the deadline check at the top ends it.
    if (ready == 0) continue;
    int error = 0;
    socklen_t length = sizeof error;
    // Once the socket is writable, SO_ERROR holds the connect outcome: 0 means connected, and a
    // refusal or unreachable network gives false.
    if (::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) return false;
    return error == 0;
  }
}

std::uint64_t elapsed_ms(Clock::time_point since) {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

}  // namespace

Json ProbeResult::to_json() const {
  Json out = Json::object();
  out["reachable"] = reachable;
  out["latencyMs"] = latency_ms;
  out["host"] = host;
  out["port"] = port;
  return out;
}

ProbeResult probe_host(const std::string& host, std::uint16_t port, std::uint64_t timeout_ms) {
  if (host.empty()) throw BridgeError(BridgeErrorKind::InvalidRequest, "host required");
  const auto started = Clock::now();
  const AddrInfoList addresses = resolve(host, port);

  // The limit counts from here: a slow resolver does not eat into the connection's time. A limit
  // beyond a year is as good as none and would overflow the clock's arithmetic.
  constexpr std::uint64_t kLongestLimitMs = 365ULL * 24 * 3600 * 1000;
  const auto limit = std::chrono::milliseconds(std::min(timeout_ms, kLongestLimitMs));
  const bool reachable = connects(*addresses, Clock::now() + limit);
  // Latency counts from before resolution and is reported for unreachable hosts too, when it
  // mostly reflects the timeout.
  return ProbeResult{reachable, elapsed_ms(started), host, port};
}

}  // namespace quorvel
