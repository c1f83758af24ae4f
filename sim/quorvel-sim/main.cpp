// quorvel-sim: a simulated router on loopback for the demo, the e2e tests and trying the console
// by hand. --family picks which one; without it, the ZTE H188A.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "sim/quorvel-sim/families.hpp"

namespace {

using quorvel::sim::Family;
using quorvel::sim::LaunchOptions;

// The parsed command line. family is null only when refused is set; otherwise parse points it at a
// row of the families table.
struct CommandLine {
  const Family* family = nullptr;
  LaunchOptions launch;
  bool list_families = false;
  // Set when parse() has already said what is wrong and the usage would only bury it.
  bool refused = false;
};

// The default family and the default credentials shown come from the first table row, so the demo
// credentials of other families are not listed here.
void print_usage() {
  const Family& fallback = quorvel::sim::families().front();
  std::cerr << "usage: quorvel-sim [--family NAME] [--bind ADDRESS] [--port N]\n"
               "                   [--pubkey-out FILE] [--user NAME] [--password TEXT] [--http]\n"
               "                   [--reboot-downtime SECONDS]\n"
               "                   [--allow-non-loopback] [--control-port N]\n"
               "       quorvel-sim --list-families\n"
               "  --family      the router family, or the console's adapter id for it (default "
            << fallback.name
            << ")\n"
               "                known: "
            << quorvel::sim::known_families()
            << "\n"
               "  --bind        loopback address to listen on (default 127.0.0.2)\n"
               "  --port        port, 0 for any free one (default 8443)\n"
               "  --pubkey-out  write the simulated firmware's RSA public key (PEM) here;\n"
               "                give it to the console as QUORVEL_H188A_PUBKEY_FILE\n"
               "  --user, --password  the admin credentials (default: the family's demo ones,\n"
               "                "
            << fallback.default_user << " / " << fallback.default_password << " for "
            << fallback.name
            << ")\n"
               "  --http        plain HTTP instead of HTTPS\n"
               "  --reboot-downtime  seconds a simulated router stays away after a reboot\n"
               "                (default 15)\n"
               "  --allow-non-loopback  listen on another address (only inside a network\n"
               "                namespace made for the purpose)\n"
               "  --control-port  for tests: serve the router's whole state as JSON at\n"
               "                http://127.0.0.1:N/state (0 for any free port)\n"
               "  --list-families  print each family's name and adapter ids, one family a line\n";
}

// Accepts only a whole base-10 number within low..high. Empty text, trailing characters or an
// out-of-range value give none. For example, with 0..65535, "8443" gives 8443, while "84x" and
// "70000" give none.
std::optional<long> number(const std::string& text, long low, long high) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < low || value > high) return std::nullopt;
  return value;
}

// None when the arguments do not parse (the caller prints the usage).
std::optional<CommandLine> parse(int argc, char** argv) {
  CommandLine line;
  std::optional<std::string> family_name;
  std::optional<std::string> user;
  std::optional<std::string> password;
  // Each option overwrites what an earlier copy set, so when an option is repeated, the last one
  // wins.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Consumes the next argument only when one exists, moving i past it. An option given last with
    // no value gets none and so falls through to the final else.
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    std::optional<long> n;
    // These three flags take no value and never consume the next argument.
    if (arg == "--list-families") {
      line.list_families = true;
    } else if (arg == "--http") {
      line.launch.use_tls = false;
    } else if (arg == "--allow-non-loopback") {
      line.launch.allow_non_loopback = true;
    } else if (arg == "--family" && (v = value())) {
      family_name = *v;
    } else if (arg == "--bind" && (v = value())) {
      line.launch.bind_address = *v;
    } else if (arg == "--port" && (v = value()) && (n = number(*v, 0, 65535))) {
      line.launch.port = static_cast<int>(*n);
    } else if (arg == "--reboot-downtime" && (v = value()) && (n = number(*v, 0, 600))) {
      line.launch.reboot_downtime = std::chrono::seconds(*n);
    } else if (arg == "--control-port" && (v = value()) && (n = number(*v, 0, 65535))) {
      line.launch.control_port = static_cast<int>(*n);
    } else if (arg == "--pubkey-out" && (v = value())) {
      line.launch.pubkey_out = *v;
    } else if (arg == "--user" && (v = value())) {
      user = *v;
    } else if (arg == "--password" && (v = value())) {
      password = *v;
    } else {
      // An unknown argument, or a known option without a valid value, makes parse return none;
      // main then prints the usage and exits with 2.
      return std::nullopt;
    }
  }
  // Without --family the first table row is used, so only a name that was actually given can fail
  // the lookup.
  line.family =
      family_name ? quorvel::sim::find_family(*family_name) : &quorvel::sim::families().front();
  if (line.family == nullptr) {
    std::cerr << "quorvel-sim: unknown router family \"" << *family_name
              << "\"; known: " << quorvel::sim::known_families() << "\n";
    line.refused = true;
    return line;
  }
  // Credentials are resolved after the loop, from the chosen family. The order of --user and
  // --family therefore does not matter, and each family gets its own demo credentials.
  line.launch.username = user.value_or(std::string(line.family->default_user));
  line.launch.password = password.value_or(std::string(line.family->default_password));
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  const auto line = parse(argc, argv);
  // Exit code 2 marks a usage error.
  if (!line) {
    print_usage();
    return 2;
  }
  // parse has already printed the unknown-family message with the known names, so this exits with
  // 2 and no usage text.
  if (line->refused) return 2;
  // --list-families takes precedence over starting a router. It prints one family per line: the
  // name, then each adapter id after a space.
  if (line->list_families) {
    for (const Family& family : quorvel::sim::families()) {
      std::cout << family.name;
      for (const auto id : family.adapter_ids) std::cout << ' ' << id;
      std::cout << '\n';
    }
    return 0;
  }
  // The server threads inherit this mask, so only sigwait below sees the stop signals.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  try {
    const Family& family = *line->family;
    // Launching only after the mask is set matters, because threads created earlier would keep
    // default handling and could end the process without running the router's destructor.
    const auto router = family.launch(line->launch);
    // Scripts wait for this line and read the address and credentials from it.
    std::cout << family.label << ": " << router->base_url() << " user " << line->launch.username
              << " password " << line->launch.password << std::endl;
    // std::endl flushes each line, so a script reading a pipe sees it before the process blocks in
    // sigwait.
    for (const std::string& extra : router->extra_lines()) std::cout << extra << std::endl;
    // The state line appears only when a control port was requested; its prefix is the family's
    // short label.
    if (const auto control = router->control_port()) {
      std::cout << family.short_label << " state: http://127.0.0.1:" << *control << "/state"
                << std::endl;
    }
    int received = 0;
    // Blocks until SIGINT or SIGTERM arrives. Leaving the try block then destroys the router,
    // which stops it, before main returns 0.
    sigwait(&stop_signals, &received);
  } catch (const std::exception& e) {
    // A launch failure prints its reason and exits with 1, which keeps it apart from usage errors
    // at 2.
    std::cerr << "quorvel-sim: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
