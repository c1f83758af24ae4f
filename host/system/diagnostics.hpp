#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "host/system/process_runner.hpp"
#include "host/system/system_tools.hpp"

namespace quorvel {

// The argument vectors of the two tools, for a host already trimmed and checked.
std::vector<std::string> ping_argv(const SystemTools& tools, const std::string& host,
                                   std::optional<std::uint64_t> count);
std::vector<std::string> traceroute_argv(const SystemTools& tools, const std::string& host,
                                         std::optional<std::uint64_t> max_hops);

// What the diagnostics screen is shown of a finished run.
std::string ping_answer(const ProcessResult& run);
std::string traceroute_answer(const ProcessResult& run);

// `system_ping` and `system_traceroute`: the tool's own text, also when it reports a failure.
// Throws PlainCommandError for a blank host, a host that would read as an option, or a tool that
// cannot be started. A raised `stop` kills the tool at once; the call then throws
// PlainCommandError ("system_ping: stopped").
std::string system_ping(const SystemTools& tools, const std::string& host,
                        std::optional<std::uint64_t> count, std::stop_token stop = {});
std::string system_traceroute(const SystemTools& tools, const std::string& host,
                              std::optional<std::uint64_t> max_hops, std::stop_token stop = {});

}  // namespace quorvel
