// Feeds hostile argument arrays to every contract operation through `router_call`: whatever
// arrives, decoding must refuse it with an answer or bind it and run it, never crash or throw.
//
// Input: the first byte picks the operation (one value past the last sends the rest as the whole
// `router_call` argument object instead); the rest is the JSON text of the `args` array.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/core/dispatcher.hpp"
#include "host/http/http_bridge.hpp"
#include "routers/contract/adapter_scaffold.hpp"
#include "routers/engine/engine_commands.hpp"
#include "routers/engine/operation_table.hpp"

namespace {

using namespace quorvel;
using namespace quorvel::router;

// Overrides nothing: every bound call ends in the scaffold's error record.
class ScaffoldOnly : public AdapterScaffold {
 public:
  ScaffoldOnly() : AdapterScaffold({"fuzz-model", "Fuzz", "Model"}) {}
};

struct Harness {
  http::HttpState http;
  CommandRegistry registry;
  WorkerPool pool{2};
  Dispatcher dispatcher{registry, pool};
  std::string session;

  Harness() {
    AdapterFactoryTable factories;
    factories.emplace("fuzz-model", [](const std::string&, const AdapterContext&) {
      return std::make_unique<ScaffoldOnly>();
    });
    register_router_engine_commands(
        registry, std::make_shared<RouterEngine>(std::move(factories), AdapterContext{http, {}}));
    session =
        dispatcher
            .dispatch("router_open", Json{{"adapterId", "fuzz-model"}, {"gatewayIp", "127.0.0.1"}})
            .payload.get<std::string>();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  if (size == 0) return 0;
  const auto& operations = contract_operations();
  const std::size_t pick = data[0] % (operations.size() + 1);
  const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
  const Json parsed = Json::parse(body, nullptr, false);
  if (parsed.is_discarded()) return 0;

  Json request;
  if (pick == operations.size()) {
    request = parsed;
  } else {
    request = Json{{"session", harness.session},
                   {"op", std::string(operations[pick].name)},
                   {"args", parsed},
                   {"callId", "fuzz"}};
  }
  const auto outcome = harness.dispatcher.dispatch("router_call", request);
  (void)outcome.envelope().dump(-1, ' ', false, Json::error_handler_t::replace);
  return 0;
}
