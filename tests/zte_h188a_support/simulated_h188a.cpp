/*
 * Test helper that runs a simulated H188A with the shared firmware key. It writes the matching
 * public key to a temporary file for this process and points the session code at that file through
 * an environment variable. SimulatedH188a owns the simulator, an HTTP state and an adapter built
 * on first use. start_with replaces any running router, signs the adapter in and clears the
 * request log, so tests only see their own requests. The log helpers turn request records into
 * method lines, count them, and find the form of the latest post to a tag.
 */
#include "tests/zte_h188a_support/simulated_h188a.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "routers/zte-h188a/session/router_public_key.hpp"

namespace quorvel::testing {
namespace {

struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};

// Produces the same unencrypted 2048-bit RSA PEM as in sim_fixture.cpp and throws when generation
// or writing fails.
std::string generate_key_pem() {
  std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_RSA_gen(2048));
  std::unique_ptr<BIO, BioFree> out(BIO_new(BIO_s_mem()));
  if (!key || !out ||
      PEM_write_bio_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
    throw std::runtime_error("test firmware key: generation failed");
  }
  char* data = nullptr;
  const long length = BIO_get_mem_data(out.get(), &data);
  return std::string(data, static_cast<std::size_t>(length));
}

}  // namespace

const std::string& shared_firmware_key_pem() {
  // Generated once per process, and every simulator started here reuses it.
  static const std::string pem = generate_key_pem();
  return pem;
}

// Stops the router before deleting the key file. A failure to remove the file is ignored.
SimulatedH188a::~SimulatedH188a() {
  stop_router();
  std::error_code ignored;
  if (!key_file_.empty()) std::filesystem::remove(key_file_, ignored);
}

void SimulatedH188a::start_router(sim::H188aOptions options) {
  // A running router is torn down first, so its clients close before the new HTTP state and
  // simulator replace them.
  stop_router();
  http_ = std::make_unique<http::HttpState>();
  sim_ = start_simulator_with_key(std::move(options), key_file_);
}

std::unique_ptr<sim::H188aSimulator> start_simulator_with_key(sim::H188aOptions options,
                                                              std::filesystem::path& key_file) {
  options.rsa_private_key_pem = shared_firmware_key_pem();
  auto simulator = std::make_unique<sim::H188aSimulator>(std::move(options));
  simulator->start();
  // The name includes the process id, so separate test processes never share a file. Every
  // simulator within one process writes the same path.
  key_file = std::filesystem::temp_directory_path() /
             ("quorvel-h188a-key-" + std::to_string(::getpid()) + ".pem");
  simulator->write_public_key_pem(key_file);
  ::setenv(router::h188a::kPublicKeyFileVariable, key_file.c_str(), 1);
  return simulator;
}

void SimulatedH188a::start_with(std::optional<sim::h188a::H188aState> state) {
  sim::H188aOptions options;
  options.initial_state = std::move(state);
  start_router(std::move(options));
  (void)adapter();
  sim_->clear_request_log();
}

sim::h188a::H188aState SimulatedH188a::demo_with(
    const std::function<void(sim::h188a::H188aState&)>& change) {
  auto state = sim::h188a::demo_state(sim::kH188aDefaultUser, sim::kH188aDefaultPassword);
  change(state);
  return state;
}

// Built and signed in on first use only; stop_router() drops it.
router::h188a::H188aAdapter& SimulatedH188a::adapter() {
  if (!adapter_) {
    router::HostTools tools;
    // The ping tool returns a fixed text naming the host and count and sends nothing on the
    // network.
    tools.ping = [](const std::string& host, unsigned count, std::stop_token) {
      return "ping " + host + " x" + std::to_string(count);
    };
    adapter_ = std::make_unique<router::h188a::H188aAdapter>(sim_->address(),
                                                             router::AdapterContext{*http_, tools});
    adapter_->authenticate(sim::kH188aDefaultUser, sim::kH188aDefaultPassword, nullptr);
  }
  return *adapter_;
}

std::unique_ptr<router::h188a::H188aSession> SimulatedH188a::new_session() {
  return std::make_unique<router::h188a::H188aSession>(
      *http_, [address = sim_->address()] { return address; });
}

void SimulatedH188a::sign_in(router::h188a::H188aSession& session, const std::string& password) {
  session.authenticate(sim::kH188aDefaultUser, password, nullptr);
}

std::vector<std::string> SimulatedH188a::request_lines() const {
  std::vector<std::string> lines;
  for (const auto& record : sim_->request_log()) {
    lines.push_back(record.method + " " +
                    (record.type.empty() ? "/" : record.type + "/" + record.tag));
  }
  return lines;
}

std::size_t SimulatedH188a::count(const std::string& line) const {
  const auto lines = request_lines();
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// Searches the log from newest to oldest. If there is no post to the tag, it records a non-fatal
// test failure and returns an empty form.
sim::FormPairs SimulatedH188a::last_post_to(const std::string& tag) {
  const auto log = sim_->request_log();
  for (auto it = log.rbegin(); it != log.rend(); ++it) {
    if (it->method == "POST" && it->tag == tag) return it->form;
  }
  ADD_FAILURE() << "no post to " << tag;
  return {};
}

std::string SimulatedH188a::field(const sim::FormPairs& form, const std::string& name) {
  for (const auto& [key, value] : form) {
    if (key == name) return value;
  }
  ADD_FAILURE() << "form has no field " << name;
  return {};
}

void SimulatedH188a::stop_router() {
  // The adapter and session go before the HTTP state, and all of them before the simulator stops,
  // so client connections close while the server is still up.
  adapter_.reset();
  session_.reset();
  http_.reset();
  if (sim_) sim_->stop();
}

}  // namespace quorvel::testing
