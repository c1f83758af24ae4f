#pragma once

#include <httplib.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorvel::testing {

// Serves fixed landing pages by path on one loopback address, over HTTPS (a fresh self-signed
// certificate) or plain HTTP, and records the paths asked for. Not a router: only the pages a
// router shows before sign-in, for detection. Paths without a page answer 404 with no body.
class LandingServer {
 public:
  enum class Scheme { Http, Https };
  using Pages = std::map<std::string, std::string>;

  // Binds `address` at `port` (0: any free port) and starts serving. Throws std::runtime_error
  // when the address and port cannot be bound.
  LandingServer(Scheme scheme, const std::string& address, Pages pages, int port = 0);
  ~LandingServer();
  LandingServer(const LandingServer&) = delete;
  LandingServer& operator=(const LandingServer&) = delete;

  [[nodiscard]] int port() const { return port_; }
  // "https://ADDRESS:PORT" (or http), without a trailing slash.
  [[nodiscard]] std::string origin() const;
  [[nodiscard]] std::vector<std::string> requested_paths() const;

 private:
  Scheme scheme_;
  std::string address_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> requested_;
};

// A port on `address` where a TCP connection is accepted by the kernel and then never answered,
// as a router that hangs; closed on destruction.
class SilentPort {
 public:
  explicit SilentPort(const std::string& address);
  ~SilentPort();
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;

  [[nodiscard]] int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A port on `address` that nothing listens on (bound, then released).
int unused_port(const std::string& address);

}  // namespace quorvel::testing
