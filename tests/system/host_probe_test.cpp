/*
 * Tests probe_host, which reports whether a TCP connection to a host and port succeeds within a
 * time limit and how long the attempt took. The tests build their own loopback sockets: a
 * listening port, a port that is bound but not listening and so refuses, and a listener with a
 * full backlog so new connections get no answer. Fd closes a descriptor it owns, and Listener
 * keeps its socket plus the filler clients that hold its queue full. The command tests send
 * host_probe through a Dispatcher to check argument handling, the default limit and parallel
 * probes on the worker pool.
 */
#include "host/system/host_probe.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "host/core/command_error.hpp"
#include "host/core/dispatcher.hpp"
#include "host/system/system_commands.hpp"
#include "tests/system/test_support.hpp"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Move-only owner of a descriptor. A moved-from Fd holds -1, so exactly one object closes each
// descriptor.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  [[nodiscard]] int get() const { return fd_; }

 private:
  int fd_;
};

// The port is given in host order and converted to network order; port 0 lets the kernel pick a
// free one.
sockaddr_in loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A loopback TCP listener; with a backlog of 0 and its queue filled, further connection attempts
// get no answer at all, like a filtered port.
class Listener {
 public:
  // Binding to port 0 makes the kernel choose a free port, which getsockname then reads back into
  // port_.
  explicit Listener(int backlog) : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    auto address = loopback(0);
    if (::bind(socket_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket_.get(), backlog) != 0) {
      throw std::runtime_error("cannot listen on loopback");
    }
    socklen_t length = sizeof address;
    ::getsockname(socket_.get(), reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  [[nodiscard]] std::uint16_t port() const { return port_; }

  // Connects clients that are never accepted until one no longer gets through.
  void fill_queue() {
    // Each client is non-blocking, so connect returns at once. poll then waits up to 200 ms for
    // writability, which shows the handshake finished. The first client still pending after that
    // means the queue is full; it is kept as well, so its attempt stays queued. If 64 clients all
    // connect, this throws.
    for (int i = 0; i < 64; ++i) {
      Fd client(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
      auto address = loopback(port_);
      ::connect(client.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
      pollfd watched{client.get(), POLLOUT, 0};
      const bool established = ::poll(&watched, 1, 200) == 1;
      fillers_.push_back(std::move(client));
      if (!established) return;
    }
    throw std::runtime_error("the listen queue never filled");
  }

 private:
  Fd socket_;
  std::uint16_t port_ = 0;
  // The filler clients live as long as the listener, because closing them could free queue slots
  // and let probes through.
  std::vector<Fd> fillers_;
};

// A port on which nothing listens: bound (so no one else takes it) but never listening.
std::uint16_t closed_port(Fd& holder) {
  auto address = loopback(0);
  ::bind(holder.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(holder.get(), reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

TEST(HostProbe, ListeningLoopbackPortIsReachable) {
  Listener listener(16);
  const auto result = probe_host("127.0.0.1", listener.port(), 2000);
  EXPECT_TRUE(result.reachable);
  EXPECT_LT(result.latency_ms, 1000u);
  EXPECT_EQ(result.host, "127.0.0.1");
  EXPECT_EQ(result.port, listener.port());
}

TEST(HostProbe, NameIsResolvedByTheSystemResolver) {
  Listener listener(16);
  EXPECT_TRUE(probe_host("localhost", listener.port(), 2000).reachable);
}

TEST(HostProbe, ClosedPortIsUnreachableWithoutError) {
  Fd holder(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  const auto port = closed_port(holder);
  const auto result = probe_host("127.0.0.1", port, 2000);
  EXPECT_FALSE(result.reachable);
  EXPECT_LT(result.latency_ms, 1000u) << "a refusal answers at once";
}

TEST(HostProbe, SilentPortIsUnreachableAfterAboutTheLimit) {
  Listener listener(0);
  listener.fill_queue();
  const auto result = probe_host("127.0.0.1", listener.port(), 400);
  EXPECT_FALSE(result.reachable);
  // With a 400 ms limit the latency is at least the limit and at most about one second over it.
  EXPECT_GE(result.latency_ms, 400u);
  EXPECT_LT(result.latency_ms, 1400u);
}

TEST(HostProbe, EmptyHostIsAnInvalidRequest) {
  try {
    probe_host("", 80, 100);
    FAIL() << "no error";
  } catch (const BridgeError& e) {
    // An empty host is an InvalidRequest error record with a fixed message.
    EXPECT_EQ(e.value(), (Json{{"kind", "InvalidRequest"}, {"message", "host required"}}));
  }
}

TEST(HostProbe, NameThatDoesNotResolveIsAProbeError) {
  // In a namespace of its own the resolver cannot reach any name server, so the name fails to
  // resolve without a query leaving the machine.
  const auto outcome = testing_support::in_private_network([] {
    try {
      probe_host("router.quorvel-test.invalid", 80, 100);
      return std::string("resolved");
    } catch (const BridgeError& e) {
      return e.value().dump();
    }
  });
  if (!outcome.permitted) GTEST_SKIP() << "network namespaces need root";
  const Json error = Json::parse(outcome.value);
  // The message starts with "resolve: ", which is 9 characters, and being longer than 9 shows that
  // a reason follows the prefix.
  EXPECT_EQ(error["kind"], "Probe");
  EXPECT_TRUE(error["message"].get<std::string>().starts_with("resolve: ")) << error;
  EXPECT_GT(error["message"].get<std::string>().size(), 9u);
}

TEST(HostProbe, ResultMembersComeInTheDocumentedOrder) {
  const ProbeResult result{true, 12, "192.0.2.1", 443};
  // Members keep their declaration order in the JSON, and the latency appears under the name
  // latencyMs.
  EXPECT_EQ(result.to_json().dump(),
            R"({"reachable":true,"latencyMs":12,"host":"192.0.2.1","port":443})");
}

class HostProbeCommand : public ::testing::Test {
 protected:
  // Sixteen workers let each of the nine parallel probes run on its own worker without queueing.
  HostProbeCommand() : pool_(16), dispatcher_(registry_, pool_) {
    register_system_commands(registry_);
  }
  CommandRegistry registry_;
  WorkerPool pool_;
  Dispatcher dispatcher_;
};

TEST_F(HostProbeCommand, NineSilentProbesInParallelTakeAboutOneLimitNotNine) {
  constexpr std::uint64_t kLimitMs = 1000;
  Listener listener(0);
  listener.fill_queue();

  std::vector<Outcome> outcomes(9);
  const auto started = Clock::now();
  {
    // The jthreads join when the vector goes out of scope at the closing brace, so the elapsed
    // time covers all nine calls. Each thread writes only its own outcome.
    std::vector<std::jthread> callers;
    for (auto& outcome : outcomes) {
      callers.emplace_back([&] {
        outcome = dispatcher_.dispatch(
            "host_probe",
            Json{{"host", "127.0.0.1"}, {"port", listener.port()}, {"timeoutMs", kLimitMs}});
      });
    }
  }
  const auto elapsed = Clock::now() - started;

  for (const auto& outcome : outcomes) {
    ASSERT_TRUE(outcome.ok) << outcome.payload;
    EXPECT_FALSE(outcome.payload["reachable"].get<bool>());
    EXPECT_GE(outcome.payload["latencyMs"].get<std::uint64_t>(), kLimitMs);
  }
  // Run one after another they would need nine limits.
  EXPECT_LT(elapsed, std::chrono::milliseconds(3 * kLimitMs));
}

TEST_F(HostProbeCommand, WithoutTimeoutTheLimitIsTwoSeconds) {
  Listener listener(0);
  listener.fill_queue();
  // Without timeoutMs the probe waits the default 2000 ms, and the check allows up to one second
  // over it.
  const auto out =
      dispatcher_.dispatch("host_probe", Json{{"host", "127.0.0.1"}, {"port", listener.port()}});
  ASSERT_TRUE(out.ok) << out.payload;
  EXPECT_FALSE(out.payload["reachable"].get<bool>());
  EXPECT_GE(out.payload["latencyMs"].get<std::uint64_t>(), 2000u);
  EXPECT_LT(out.payload["latencyMs"].get<std::uint64_t>(), 3000u);
}

TEST_F(HostProbeCommand, ArgumentsAreCheckedBeforeAnyProbe) {
  // The cases are: port missing, host missing, port 65536 above the 16-bit range, and a negative
  // timeout. Each is refused with a bare string.
  for (const Json& args : {Json{{"port", 80}}, Json{{"host", "127.0.0.1"}},
                           Json{{"host", "127.0.0.1"}, {"port", 65536}},
                           Json{{"host", "127.0.0.1"}, {"port", 80}, {"timeoutMs", -1}}}) {
    const auto out = dispatcher_.dispatch("host_probe", args);
    EXPECT_FALSE(out.ok) << args;
    EXPECT_TRUE(out.payload.is_string()) << args;
  }
  const auto empty = dispatcher_.dispatch("host_probe", Json{{"host", ""}, {"port", 80}});
  // An empty host passes the argument checks and fails inside probe_host, so it gets the
  // InvalidRequest record instead of a bare string.
  EXPECT_EQ(empty.payload, (Json{{"kind", "InvalidRequest"}, {"message", "host required"}}));
}

}  // namespace
}  // namespace quorvel
