#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "host/app/host_commands.hpp"
#include "host/channel/command_channel.hpp"
#include "host/channel/socket_channel.hpp"
#include "host/core/dispatcher.hpp"
#include "host/core/log.hpp"
#include "host/embed/embedded_files.hpp"
#include "host/window/main_window.hpp"

namespace {

using namespace quorvel;

constexpr std::size_t kContextStackBytes = 8 * 1024 * 1024;
constexpr std::size_t kWorkerThreads = 16;

struct Options {
  bool serve = false;
  std::uint16_t port = 0;
};

std::optional<Options> parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--serve") {
      options.serve = true;
    } else if (arg == "--port" && i + 1 < argc) {
      char* end = nullptr;
      const long port = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || port < 1 || port > 65535) return std::nullopt;
      options.port = static_cast<std::uint16_t>(port);
    } else {
      return std::nullopt;
    }
  }
  return options;
}

struct Context {
  FileSource files;
  ChannelOptions channel;
};

// The context is built on its own thread with a generous stack, as the window toolkit may need.
std::optional<Context> build_context(const Options& options) {
  struct Job {
    const Options* options;
    std::optional<Context> result;
    std::string failure;
  } job{&options, std::nullopt, {}};

  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kContextStackBytes);
  pthread_t thread;
  const int rc = pthread_create(
      &thread, &attr,
      [](void* raw) -> void* {
        auto* j = static_cast<Job*>(raw);
        try {
          j->result = Context{[](std::string_view path) { return embedded::read(path); },
                              ChannelOptions{make_channel_token(), j->options->port}};
        } catch (const std::exception& e) {
          j->failure = e.what();
        }
        return nullptr;
      },
      &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    std::fprintf(stderr, "quorvel: cannot start the context thread: %s\n", std::strerror(rc));
    return std::nullopt;
  }
  pthread_join(thread, nullptr);
  if (!job.result)
    std::fprintf(stderr, "quorvel: cannot build the application context: %s\n",
                 job.failure.c_str());
  return std::move(job.result);
}

void wait_for_stop_signal() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  int received = 0;
  sigwait(&set, &received);
}

}  // namespace

int main(int argc, char** argv) {
  log::init_from_environment();
  const auto options = parse_options(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: quorvel [--serve [--port N]]\n");
    return 2;
  }

  // Stop signals are taken by sigwait in serve mode; block them before any thread starts.
  if (options->serve) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
  }
  signal(SIGPIPE, SIG_IGN);

  // "plugin:process|exit" ends the wait below (the signal wait, or the window's event loop); main
  // then stops the channel and the workers before anything they use is torn down.
  static std::atomic<int> exit_code{0};
  const bool serve = options->serve;
  auto request_exit = [serve](int code) {
    exit_code = code;
    if (serve) {
      ::kill(::getpid(), SIGTERM);
    } else {
      quit_main_window();
    }
  };
  CommandRegistry registry;
  const auto stop_router_calls =
      register_host_commands(registry, LaunchCommand{{argv, argv + argc}, request_exit});

  auto context = build_context(*options);
  if (!context) return 101;

  WorkerPool pool(kWorkerThreads);
  Dispatcher dispatcher(registry, pool);
  // The page's command socket first: the page learns its port from the HTTP channel.
  std::unique_ptr<CommandChannel> channel;
  SocketChannel socket(dispatcher, SocketChannelOptions{context->channel.token, [&channel] {
                                                          return channel ? channel->origin()
                                                                         : std::string();
                                                        }});
  try {
    socket.start();
    context->channel.socket_port = socket.port();
    channel = std::make_unique<CommandChannel>(dispatcher, context->files, context->channel);
    channel->start();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvel: %s\n", e.what());
    return 1;
  }

  bool shown = true;
  if (options->serve) {
    std::cout << "Quorvel console: " << channel->console_url() << std::endl;
    wait_for_stop_signal();
  } else {
    shown = run_main_window(channel->console_url());
  }
  // In order: router calls stopped (their tools killed), no new commands from either channel,
  // the workers joined; only then do the shared tables go, as main returns.
  stop_router_calls();
  channel->stop();
  socket.stop();
  pool.stop();
  return shown ? exit_code.load() : 1;
}
