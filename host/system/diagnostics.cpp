/*
 * Runs ping and traceroute for the diagnostics screen. The host is trimmed and checked, and the
 * count or hop limit is clamped. The tool then runs with an overall time limit and a stop token.
 * Its output becomes text: stdout, then stderr where needed, plus a note when the run limit cut
 * the tool off. A stopped run or a tool that cannot be spawned becomes a PlainCommandError.
 */
#include "host/system/diagnostics.hpp"

#include <algorithm>

#include "host/core/ascii.hpp"
#include "host/core/command_error.hpp"
#include "host/core/utf8.hpp"

namespace quorvel {
namespace {

constexpr std::uint64_t kDefaultPingCount = 4;
constexpr std::uint64_t kMaxPingCount = 20;
constexpr std::uint64_t kDefaultMaxHops = 30;
constexpr std::uint64_t kMaxHops = 64;
constexpr int kPingDeadlineSeconds = 8;
constexpr int kProbeWaitSeconds = 4;

// Beyond the tools' own limits: name resolution happens before ping's deadline starts, and a
// tool that hangs anyway must not hold a worker for ever.
constexpr auto kPingRunLimit = std::chrono::seconds(kPingDeadlineSeconds + 7);
// With the traceroute limit, 30 hops give 30 × 4 s + 10 s = 130 s, and 64 hops give 266 s.
constexpr auto kTracerouteSlack = std::chrono::seconds(10);

std::uint64_t clamp_count(std::optional<std::uint64_t> value, std::uint64_t fallback,
                          std::uint64_t most) {
  // A missing value takes the fallback, and the result is kept within 1..most. A count of 0
  // becomes 1, and 100 pings become 20.
  return std::clamp<std::uint64_t>(value.value_or(fallback), 1, most);
}

// A host is handed to the tool as an operand; one that starts with "-" would be read as an option.
std::string checked_host(const std::string& command, const std::string& host) {
  // Trimming comes first, so " -x" is caught too, and the trimmed text is what the tool receives.
  const std::string trimmed(trim(host));
  if (trimmed.empty()) throw PlainCommandError(command + ": empty host");
  if (trimmed.front() == '-') throw PlainCommandError(command + ": host must not start with \"-\"");
  return trimmed;
}

ProcessResult run_tool(const std::string& command, std::vector<std::string> argv,
                       std::chrono::milliseconds limit, std::stop_token stop) {
  try {
    auto run = run_process(ProcessRequest{std::move(argv), std::nullopt, limit, std::move(stop)});
    // Whoever stopped the run has stopped waiting for it; the partial text means nothing.
    if (run.stopped) throw PlainCommandError(command + ": stopped");
    return run;
  } catch (const SpawnError& e) {
    throw PlainCommandError(command + " spawn failed: " + e.what());
  }
}

std::string stopped_note(const std::string& tool) {
  return tool + " did not finish in time and was stopped";
}

// A tool stopped at the run limit says so after whatever it had printed.
std::string error_text(const ProcessResult& run, const std::string& tool) {
  std::string err = utf8_lossy(run.err);
  // The note gets a leading newline only after non-blank stderr; an empty stderr yields just the
  // note.
  if (run.timed_out) err += (is_blank(err) ? "" : "\n") + stopped_note(tool);
  return err;
}

}  // namespace

std::vector<std::string> ping_argv(const SystemTools& tools, const std::string& host,
                                   std::optional<std::uint64_t> count) {
  // The host goes last, after all options, as the single operand. -w gives ping its own deadline
  // inside the longer kPingRunLimit.
  return {tools.ping,
          "-c",
          std::to_string(clamp_count(count, kDefaultPingCount, kMaxPingCount)),
          "-w",
          std::to_string(kPingDeadlineSeconds),
          host};
}

std::vector<std::string> traceroute_argv(const SystemTools& tools, const std::string& host,
                                         std::optional<std::uint64_t> max_hops) {
  // One probe per hop (-q 1) and numeric output (-n) keep each hop to at most one probe wait.
  return {tools.traceroute,
          "-m",
          std::to_string(clamp_count(max_hops, kDefaultMaxHops, kMaxHops)),
          "-w",
          std::to_string(kProbeWaitSeconds),
          "-q",
          "1",
          "-n",
          host};
}

std::string ping_answer(const ProcessResult& run) {
  const std::string out = utf8_lossy(run.out);
  const std::string err = error_text(run, "ping");
  // With no stdout, the stderr text is the answer, and it may be empty. A success or a blank
  // stderr shows stdout alone; otherwise both are shown.
  if (is_blank(out)) return err;
  if (run.succeeded() || is_blank(err)) return out;
  return out + "\n" + err;
}

std::string traceroute_answer(const ProcessResult& run) {
  const std::string out = utf8_lossy(run.out);
  // Stderr is shown only when traceroute printed nothing. Partial output from a run that hit the
  // limit gets the stopped note.
  if (is_blank(out)) return error_text(run, "traceroute");
  return run.timed_out ? out + "\n" + stopped_note("traceroute") : out;
}

std::string system_ping(const SystemTools& tools, const std::string& host,
                        std::optional<std::uint64_t> count, std::stop_token stop) {
  const std::string target = checked_host("system_ping", host);
  return ping_answer(
      run_tool("system_ping", ping_argv(tools, target, count), kPingRunLimit, std::move(stop)));
}

std::string system_traceroute(const SystemTools& tools, const std::string& host,
                              std::optional<std::uint64_t> max_hops, std::stop_token stop) {
  const std::string target = checked_host("system_traceroute", host);
  // Clamped here as well as in traceroute_argv, which gets the raw max_hops, so the time limit
  // matches the hop count the tool is given.
  const auto hops = clamp_count(max_hops, kDefaultMaxHops, kMaxHops);
  const auto limit = std::chrono::seconds(hops * kProbeWaitSeconds) + kTracerouteSlack;
  return traceroute_answer(run_tool("system_traceroute", traceroute_argv(tools, target, max_hops),
                                    limit, std::move(stop)));
}

}  // namespace quorvel
