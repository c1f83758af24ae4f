#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "routers/huawei-hg8145/hg8145_family.hpp"
#include "sim/huawei-hg8145/hg8145_simulator.hpp"
#include "tests/contract_suite/contract_suite.hpp"

namespace httplib {
class Server;
}

namespace quorvel::testing {

// A trace service like the public one the line status asks, on loopback over plain HTTP, so no
// test sends a packet beyond this computer.
class LoopbackTraceService {
 public:
  explicit LoopbackTraceService(std::string body = "fl=1\nip=41.33.12.7\ncolo=CAI\nloc=EG\n");
  ~LoopbackTraceService();
  LoopbackTraceService(const LoopbackTraceService&) = delete;
  LoopbackTraceService& operator=(const LoopbackTraceService&) = delete;

  [[nodiscard]] std::string url() const;
  [[nodiscard]] int hits() const { return hits_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread listener_;
  int port_ = 0;
  std::atomic<int> hits_{0};
};

// A loopback address where nothing listens: the line probe of a test that does not care.
inline constexpr const char* kNoTraceService = "http://127.0.0.1:9/cdn-cgi/trace";

// A new, signed-out HG8145 adapter for the router at `address`, its line probe pointed at
// `trace_url` (never at the public service).
std::unique_ptr<router::hg8145::Hg8145Adapter> open_hg8145(
    http::HttpState& http, const std::string& address,
    const std::string& trace_url = kNoTraceService);

// The HG8145 as the contract suite drives it: its simulator with the demo state over HTTPS, the
// family adapter and its silent re-login after the router drops the session.
class Hg8145UnderTest : public RouterUnderTest {
 public:
  Hg8145UnderTest();
  ~Hg8145UnderTest() override;

  void start() override;
  void stop() override;
  std::unique_ptr<router::RouterAdapter> open(http::HttpState& http) override;
  std::unique_ptr<router::RouterAdapter> open_unreachable(http::HttpState& http) override;
  [[nodiscard]] std::string unreachable_error() const override;
  [[nodiscard]] std::string username() const override;
  [[nodiscard]] std::string password() const override;
  [[nodiscard]] std::vector<router::OperationId> implemented() const override;
  bool expire_sessions() override;

 private:
  std::unique_ptr<sim::Hg8145Simulator> simulator_;
};

}  // namespace quorvel::testing
