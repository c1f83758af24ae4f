#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

namespace quorvel {

// The program could not be started; what() is the system's description (for example "No such
// file or directory").
class SpawnError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ProcessRequest {
  // argv[0] is looked up on PATH unless it contains a slash. Never passed through a shell.
  std::vector<std::string> argv;
  // Written to the child's standard input from an anonymous in-memory file, so that a secret given
  // here never shows on the command line; /dev/null when absent.
  std::optional<std::string> input;
  // The child (and everything it started in its process group) is killed when it runs longer.
  std::chrono::milliseconds time_limit{10'000};
  // Raised, it kills the child and its process group at once (a cancelled ping or traceroute).
  std::stop_token stop;
};

struct ProcessResult {
  std::string out;  // raw bytes, complete
  std::string err;
  std::optional<int> exit_code;  // absent when the child ended by a signal
  bool timed_out = false;
  bool stopped = false;  // killed because the request's stop token was raised

  [[nodiscard]] bool succeeded() const { return !timed_out && !stopped && exit_code == 0; }
};

// Runs a program to its end (or to the time limit) with both output streams captured.
// Throws SpawnError when it cannot be started.
ProcessResult run_process(const ProcessRequest& request);

// Starts a program that outlives the call (a URL handed to the desktop's opener): standard input
// is /dev/null, the output streams are the Host's, and the child is reaped in the background.
// Throws SpawnError when it cannot be started.
void launch_detached(const std::vector<std::string>& argv);

}  // namespace quorvel
