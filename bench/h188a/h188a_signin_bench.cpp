// Prints the number of HTTP requests and the wall time of one H188A sign-in against the simulator,
// for the adapter's chain and for the same chain made with raw libcurl calls, in one run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <numeric>
#include <string>
#include <vector>

#include "bench/h188a/raw_curl_signin.hpp"
#include "host/http/http_bridge.hpp"
#include "routers/zte-h188a/session/h188a_session.hpp"
#include "sim/zte-h188a/h188a_simulator.hpp"

namespace quorvel::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUp = 3;
constexpr int kRounds = 20;

struct Figures {
  std::vector<double> millis;
  std::vector<std::size_t> requests;

  void print(const char* name) const {
    std::vector<double> sorted = millis;
    std::sort(sorted.begin(), sorted.end());
    const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / sorted.size();
    const auto [fewest, most] = std::minmax_element(requests.begin(), requests.end());
    std::printf("h188a sign-in, %-12s requests %zu", name, *fewest);
    if (*most != *fewest) std::printf("-%zu", *most);
    std::printf("  median %.2f ms  mean %.2f ms  min %.2f ms  max %.2f ms  (%zu sign-ins)\n",
                sorted[sorted.size() / 2], mean, sorted.front(), sorted.back(), sorted.size());
  }

  [[nodiscard]] double median() const {
    std::vector<double> sorted = millis;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }
};

// Times one sign-in and counts the requests the router received for it.
template <class SignIn>
void measure(sim::H188aSimulator& router, Figures* figures, SignIn&& sign_in) {
  const std::size_t before = router.router().request_count();
  const auto start = Clock::now();
  sign_in();
  const auto elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (figures) {
    figures->millis.push_back(elapsed);
    figures->requests.push_back(router.router().request_count() - before);
  }
}

int run() {
  sim::H188aOptions options;
  options.idle_timeout_minutes = 30;
  sim::H188aSimulator router(options);
  router.start();
  const std::string address = router.address();
  const std::string user = sim::kH188aDefaultUser;
  const std::string password = sim::kH188aDefaultPassword;

  http::HttpState http;
  router::h188a::H188aSession session(http, [&] { return address; });
  RawCurlSignIn raw(address);

  Figures adapter;
  Figures direct;
  // The two take turns, so drift in the machine's load falls on both alike. Signing out between
  // sign-ins (untimed) lets every sign-in start from the login form.
  for (int round = 0; round < kWarmUp + kRounds; ++round) {
    const bool counted = round >= kWarmUp;
    measure(router, counted ? &adapter : nullptr,
            [&] { session.authenticate(user, password, nullptr); });
    session.logout();
    std::string token;
    measure(router, counted ? &direct : nullptr, [&] { token = raw.sign_in(user, password); });
    raw.sign_out(token);
  }

  adapter.print("adapter:");
  direct.print("raw libcurl:");
  std::printf("h188a sign-in, adapter / raw libcurl median: %.2f\n",
              adapter.median() / direct.median());
  router.stop();
  return 0;
}

}  // namespace
}  // namespace quorvel::bench

int main() {
  try {
    return quorvel::bench::run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "h188a_bench: %s\n", error.what());
    return 1;
  }
}
