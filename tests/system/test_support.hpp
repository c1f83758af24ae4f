#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/system/process_runner.hpp"

namespace quorvel::testing_support {

// A scratch directory removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  [[nodiscard]] std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline void write_file(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes an executable shell script standing in for a system tool and answers its path.
inline std::string write_tool(const TempDir& dir, const std::string& name,
                              const std::string& body) {
  const std::string path = dir.file(name);
  write_file(path, "#!/bin/sh\n" + body);
  ::chmod(path.c_str(), 0755);
  return path;
}

// What a job run in a private network namespace gave back.
struct IsolatedOutcome {
  bool permitted = false;  // false: this user may not create network namespaces
  std::string value;       // the job's answer, or "exception: …"
};

// Runs `job` in a child process inside a network namespace of its own, where only a downed
// loopback interface exists, so nothing it does can reach any real network. The job's text comes
// back through a pipe.
inline IsolatedOutcome in_private_network(const std::function<std::string()>& job) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::close(fds[0]);
    std::string answer;
    if (::unshare(CLONE_NEWNET) != 0) {
      answer = "N";
    } else {
      try {
        answer = "Y" + job();
      } catch (const std::exception& e) {
        answer = std::string("Yexception: ") + e.what();
      }
    }
    std::string_view rest = answer;
    while (!rest.empty()) {
      const ssize_t n = ::write(fds[1], rest.data(), rest.size());
      if (n <= 0) break;
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string received;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (received.empty()) throw std::runtime_error("the isolated job died");
  return IsolatedOutcome{received.front() == 'Y', received.substr(1)};
}

// The header line of the kernel's routing table (/proc/net/route), for tables built by tests.
inline constexpr const char* kRouteTableHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// `in_private_network`, with the namespace's network first built by `setup` (ip and similar
// commands, each given ten seconds); a failed step answers "setup failed: " and its error.
inline IsolatedOutcome in_private_network_after(std::vector<std::vector<std::string>> setup,
                                                std::function<std::string()> job) {
  return in_private_network([setup = std::move(setup), job = std::move(job)] {
    for (const auto& argv : setup) {
      const auto run = run_process(ProcessRequest{argv, std::nullopt, std::chrono::seconds(10)});
      if (!run.succeeded()) return "setup failed: " + run.err;
    }
    return job();
  });
}

}  // namespace quorvel::testing_support
