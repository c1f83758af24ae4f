#include "host/system/process_runner.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "host/core/log.hpp"
#include "host/system/unique_fd.hpp"

extern char** environ;

namespace quorvel {
namespace {

using Clock = std::chrono::steady_clock;

// Output a killed child had already written is still collected, but not waited for long.
constexpr auto kDrainAfterKill = std::chrono::milliseconds(200);
constexpr auto kExitPollInterval = std::chrono::milliseconds(5);

std::string errno_text(int code) {
  return std::strerror(code);
}

struct Pipe {
  UniqueFd read_end;
  UniqueFd write_end;
};

Pipe make_pipe() {
  std::array<int, 2> fds{};
  if (::pipe2(fds.data(), O_CLOEXEC) != 0) throw SpawnError("pipe: " + errno_text(errno));
  return Pipe{UniqueFd(fds[0]), UniqueFd(fds[1])};
}

UniqueFd open_dev_null(int flags) {
  UniqueFd fd(::open("/dev/null", flags | O_CLOEXEC));
  if (!fd.is_open()) throw SpawnError("/dev/null: " + errno_text(errno));
  return fd;
}

// An anonymous in-memory file holding the input, rewound for the child to read. Unlike a pipe it
// needs no writer running alongside the child and cannot block on a child that never reads.
UniqueFd input_file(const std::string& input) {
  UniqueFd fd(::memfd_create("quorvel-input", MFD_CLOEXEC));
  if (!fd.is_open()) throw SpawnError("memfd_create: " + errno_text(errno));
  std::string_view rest = input;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd.get(), rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw SpawnError("writing the input: " + errno_text(errno));
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  if (::lseek(fd.get(), 0, SEEK_SET) != 0) throw SpawnError("lseek: " + errno_text(errno));
  return fd;
}

class SpawnSettings {
 public:
  SpawnSettings() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
  }
  ~SpawnSettings() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  // The child gets exactly these three descriptors, a clean signal state (the Host ignores SIGPIPE
  // and may block SIGINT/SIGTERM, both of which a child would otherwise inherit) and its own
  // process group, so that a time-out can end it together with anything it started.
  void configure(int in, int out, int err, bool own_group) {
    posix_spawn_file_actions_adddup2(&actions_, in, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions_, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions_, err, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);

    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes_, &none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (own_group) {
      posix_spawnattr_setpgroup(&attributes_, 0);
      flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(&attributes_, flags);
  }

  [[nodiscard]] const posix_spawn_file_actions_t* actions() const { return &actions_; }
  [[nodiscard]] const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

// A started child that is killed (with its process group) and reaped if it is still running when
// this goes out of scope, so no exit path leaves a stray process or a zombie behind. kill() may
// come from another thread (a cancellation); the child is never reaped while a kill could still
// reach it, so a kill never lands on a process id the system has handed out again.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, int in, int out, int err, bool own_group)
      : own_group_(own_group) {
    if (argv.empty() || argv.front().empty()) throw SpawnError("no program given");
    std::vector<char*> c_argv;
    c_argv.reserve(argv.size() + 1);
    for (const auto& arg : argv) c_argv.push_back(const_cast<char*>(arg.c_str()));
    c_argv.push_back(nullptr);

    SpawnSettings settings;
    settings.configure(in, out, err, own_group);
    const int rc = ::posix_spawnp(&pid_, c_argv.front(), settings.actions(), settings.attributes(),
                                  c_argv.data(), environ);
    if (rc != 0) {
      pid_ = -1;
      throw SpawnError(errno_text(rc));
    }
  }
  ~ChildProcess() {
    if (pid_ <= 0) return;
    kill();
    reap();
  }
  ChildProcess(ChildProcess&& other) noexcept
      : pid_(std::exchange(other.pid_, -1)), own_group_(other.own_group_) {}
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  [[nodiscard]] pid_t pid() const { return pid_; }

  // Does nothing once the child is reaped.
  void kill() {
    std::lock_guard lock(mutex_);
    if (pid_ > 0) ::kill(own_group_ ? -pid_ : pid_, SIGKILL);
  }

  // The wait status once the child has ended, or nothing while it still runs.
  std::optional<int> try_reap() {
    std::lock_guard lock(mutex_);
    int status = 0;
    pid_t rc;
    do {
      rc = ::waitpid(pid_, &status, WNOHANG);
    } while (rc < 0 && errno == EINTR);
    if (rc == 0) return std::nullopt;
    pid_ = -1;
    return status;
  }

  int reap() {
    // Waits for the end without reaping, so the id stays ours while a kill may still come.
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT) < 0 &&
           errno == EINTR) {
    }
    std::lock_guard lock(mutex_);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
  }

 private:
  std::mutex mutex_;
  pid_t pid_ = -1;
  bool own_group_;
};

// Rounded up, so that a wait never ends before the deadline.
int remaining_ms(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  if (left.count() <= 0) return 0;
  return static_cast<int>(std::min<std::int64_t>(left.count(), 60'000));
}

// Reads both streams until each reaches end of file; false when the deadline came first.
bool drain(UniqueFd& out_fd, UniqueFd& err_fd, ProcessResult& result, Clock::time_point deadline) {
  std::array<char, 8192> buffer{};
  while (out_fd.is_open() || err_fd.is_open()) {
    std::array<pollfd, 2> watched{pollfd{out_fd.get(), POLLIN, 0}, pollfd{err_fd.get(), POLLIN, 0}};
    const int ready = ::poll(watched.data(), watched.size(), remaining_ms(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    for (std::size_t i = 0; i < watched.size(); ++i) {
      if (watched[i].fd < 0 || watched[i].revents == 0) continue;
      UniqueFd& fd = i == 0 ? out_fd : err_fd;
      std::string& sink = i == 0 ? result.out : result.err;
      const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        fd.reset();
      } else {
        sink.append(buffer.data(), static_cast<std::size_t>(n));
      }
    }
  }
  return true;
}

std::optional<int> wait_until(ChildProcess& child, Clock::time_point deadline) {
  while (true) {
    if (auto status = child.try_reap()) return status;
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kExitPollInterval);
  }
}

}  // namespace

ProcessResult run_process(const ProcessRequest& request) {
  const auto started = Clock::now();
  const auto deadline = started + request.time_limit;
  UniqueFd input = request.input ? input_file(*request.input) : open_dev_null(O_RDONLY);
  Pipe out = make_pipe();
  Pipe err = make_pipe();

  const std::string program = request.argv.empty() ? std::string() : request.argv.front();
  if (request.stop.stop_requested()) {
    ProcessResult never_started;
    never_started.stopped = true;
    return never_started;
  }
  ChildProcess child(request.argv, input.get(), out.write_end.get(), err.write_end.get(), true);
  log::debug("started " + program + " (pid " + std::to_string(child.pid()) + ")");
  input.reset();
  out.write_end.reset();
  err.write_end.reset();

  ProcessResult result;
  // The kill closes the child's ends of the pipes, which ends the drain below at once.
  std::atomic<bool> stopped{false};
  const std::stop_callback on_stop(request.stop, [&] {
    stopped = true;
    child.kill();
  });
  std::optional<int> status;
  if (drain(out.read_end, err.read_end, result, deadline)) status = wait_until(child, deadline);
  result.stopped = stopped;
  if (!status) {
    result.timed_out = !result.stopped;
    child.kill();
    status = child.reap();
    drain(out.read_end, err.read_end, result, Clock::now() + kDrainAfterKill);
  }
  if (WIFEXITED(*status)) result.exit_code = WEXITSTATUS(*status);

  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
  if (result.stopped) {
    log::debug(program + " stopped on request after " + std::to_string(elapsed) + " ms");
  } else if (result.timed_out) {
    log::debug(program + " killed at its time limit after " + std::to_string(elapsed) + " ms");
  } else {
    log::debug(program + " ended " +
               (result.exit_code ? "with status " + std::to_string(*result.exit_code)
                                 : std::string("by a signal")) +
               " after " + std::to_string(elapsed) + " ms");
  }
  return result;
}

void launch_detached(const std::vector<std::string>& argv) {
  UniqueFd input = open_dev_null(O_RDONLY);
  ChildProcess child(argv, input.get(), STDOUT_FILENO, STDERR_FILENO, false);
  log::debug("started " + argv.front() + " (pid " + std::to_string(child.pid()) + ")");
  std::thread([child = std::move(child)]() mutable { child.reap(); }).detach();
}

}  // namespace quorvel
