#include "host/shell/shell_services.hpp"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "host/core/command_error.hpp"
#include "host/core/log.hpp"
#include "host/system/process_runner.hpp"

namespace quorvel {
namespace {

// Leaves time for the command's answer to reach the page before the process goes away.
constexpr auto kGraceBeforeExit = std::chrono::milliseconds(150);

std::vector<char*> c_argv(std::vector<std::string>& args) {
  std::vector<char*> out;
  out.reserve(args.size() + 1);
  for (auto& a : args) out.push_back(a.data());
  out.push_back(nullptr);
  return out;
}

// xdg-open may stay as long as the browser it starts: it is reaped in the background, and it gets
// none of the Host's descriptors or signal dispositions.
void open_outside(const std::string& url) {
  try {
    launch_detached({"xdg-open", url});
  } catch (const SpawnError& e) {
    throw BridgeError(BridgeErrorKind::Internal, std::string("xdg-open spawn: ") + e.what());
  }
}

}  // namespace

bool is_openable_url(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.starts_with("http://") || lower.starts_with("https://") ||
         lower.starts_with("mailto:") || lower.starts_with("tel:");
}

void open_externally(const std::string& url) {
  if (!is_openable_url(url)) {
    throw BridgeError(BridgeErrorKind::InvalidRequest,
                      "only http, https, mailto and tel addresses open outside");
  }
  open_outside(url);
}

void register_shell_services(CommandRegistry& registry, LaunchCommand launch) {
  registry.add("plugin:shell|open", RunMode::Task, [](const Args& args) -> Invocation {
    auto url = args.required<std::string>("path");
    if (!is_openable_url(url)) args.fail("path", "must be an http, https, mailto or tel address");
    return [url] {
      open_outside(url);
      return Json(nullptr);
    };
  });

  registry.add("plugin:process|exit", RunMode::Inline, [launch](const Args& args) -> Invocation {
    const int code = args.optional_or<int>("code", 0);
    return [code, request_exit = launch.request_exit] {
      std::thread([code, request_exit] {
        std::this_thread::sleep_for(kGraceBeforeExit);
        // Ending here would tear down shared state under the server's and the workers' feet.
        if (request_exit) {
          request_exit(code);
        } else {
          std::exit(code);
        }
      }).detach();
      return Json(nullptr);
    };
  });

  registry.add("plugin:process|restart", RunMode::Inline, [launch](const Args&) -> Invocation {
    return [launch] {
      std::thread([launch]() mutable {
        std::this_thread::sleep_for(kGraceBeforeExit);
        auto argv = c_argv(launch.argv);
        execv("/proc/self/exe", argv.data());
        log::error("restart failed: " + std::string(strerror(errno)));
        std::exit(1);
      }).detach();
      return Json(nullptr);
    };
  });
}

}  // namespace quorvel
