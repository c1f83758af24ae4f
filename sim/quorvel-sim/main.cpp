// quorvel-sim: simulated routers on loopback for the demo and for trying the console by hand.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "sim/quorvel-sim/state_endpoint.hpp"
#include "sim/zte-h188a/h188a_simulator.hpp"
#include "sim/zte-h188a/h188a_state_json.hpp"

namespace {

struct CommandLine {
  quorvel::sim::H188aOptions h188a;
  std::optional<std::string> pubkey_out;
  std::optional<int> control_port;
};

void print_usage() {
  std::cerr << "usage: quorvel-sim [--bind ADDRESS] [--port N] [--pubkey-out FILE]\n"
               "                   [--user NAME] [--password TEXT] [--http]\n"
               "                   [--reboot-downtime SECONDS]\n"
               "                   [--allow-non-loopback] [--control-port N]\n"
               "  --bind        loopback address to listen on (default 127.0.0.2)\n"
               "  --port        port, 0 for any free one (default 8443)\n"
               "  --pubkey-out  write the simulated firmware's RSA public key (PEM) here;\n"
               "                give it to the console as QUORVEL_H188A_PUBKEY_FILE\n"
               "  --user, --password  the admin credentials (default "
            << quorvel::sim::kH188aDefaultUser << " / " << quorvel::sim::kH188aDefaultPassword
            << ")\n"
               "  --http        plain HTTP instead of HTTPS\n"
               "  --reboot-downtime  seconds a simulated router stays away after a reboot\n"
               "                (default 15)\n"
               "  --allow-non-loopback  listen on another address (only inside a network\n"
               "                namespace made for the purpose)\n"
               "  --control-port  for tests: serve the router's whole state as JSON at\n"
               "                http://127.0.0.1:N/state (0 for any free port)\n";
}

std::optional<CommandLine> parse(int argc, char** argv) {
  CommandLine line;
  line.h188a.bind_address = "127.0.0.2";
  line.h188a.port = 8443;
  line.h188a.reboot_downtime = std::chrono::seconds(15);
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    if (arg == "--http") {
      line.h188a.use_tls = false;
    } else if (arg == "--allow-non-loopback") {
      line.h188a.allow_non_loopback = true;
    } else if (arg == "--bind" && (v = value())) {
      line.h188a.bind_address = *v;
    } else if (arg == "--port" && (v = value())) {
      char* end = nullptr;
      const long port = std::strtol(v->c_str(), &end, 10);
      if (*end != '\0' || port < 0 || port > 65535) return std::nullopt;
      line.h188a.port = static_cast<int>(port);
    } else if (arg == "--reboot-downtime" && (v = value())) {
      char* end = nullptr;
      const long seconds = std::strtol(v->c_str(), &end, 10);
      if (*end != '\0' || seconds < 0 || seconds > 600) return std::nullopt;
      line.h188a.reboot_downtime = std::chrono::seconds(seconds);
    } else if (arg == "--control-port" && (v = value())) {
      char* end = nullptr;
      const long port = std::strtol(v->c_str(), &end, 10);
      if (*end != '\0' || port < 0 || port > 65535) return std::nullopt;
      line.control_port = static_cast<int>(port);
    } else if (arg == "--pubkey-out" && (v = value())) {
      line.pubkey_out = *v;
    } else if (arg == "--user" && (v = value())) {
      line.h188a.username = *v;
    } else if (arg == "--password" && (v = value())) {
      line.h188a.password = *v;
    } else {
      return std::nullopt;
    }
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  const auto line = parse(argc, argv);
  if (!line) {
    print_usage();
    return 2;
  }
  // The server threads inherit this mask, so only sigwait below sees the stop signals.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  try {
    quorvel::sim::H188aSimulator h188a(line->h188a);
    h188a.start();
    if (line->pubkey_out) h188a.write_public_key_pem(*line->pubkey_out);
    std::cout << "ZTE H188A: " << h188a.base_url() << " user " << line->h188a.username
              << " password " << line->h188a.password << std::endl;
    if (line->pubkey_out) std::cout << "H188A public key: " << *line->pubkey_out << std::endl;
    std::optional<quorvel::sim::StateEndpoint> control;
    if (line->control_port) {
      control.emplace(*line->control_port,
                      [&h188a] { return quorvel::sim::h188a::state_to_json_text(h188a.state()); });
      std::cout << "H188A state: http://127.0.0.1:" << control->port() << "/state" << std::endl;
    }

    int received = 0;
    sigwait(&stop_signals, &received);
    h188a.stop();
  } catch (const std::exception& e) {
    std::cerr << "quorvel-sim: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
