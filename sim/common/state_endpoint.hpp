#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace quorvel::sim {

// A test-only window into a running simulator: GET /state on 127.0.0.1 answers what `snapshot`
// returns (JSON), and GET /requests what `requests` returns (the request log, JSON). It is a
// separate server beside the router's, so the router's protocol never sees it, and it listens on
// the loopback of the network namespace it runs in, never elsewhere.
class StateEndpoint {
 public:
  // Listens on 127.0.0.1:port (0: any free port); throws when it cannot.
  StateEndpoint(int port, std::function<std::string()> snapshot,
                std::function<std::string()> requests = {});
  ~StateEndpoint();
  StateEndpoint(const StateEndpoint&) = delete;
  StateEndpoint& operator=(const StateEndpoint&) = delete;

  int port() const { return port_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread listener_;
  int port_ = 0;
};

}  // namespace quorvel::sim
