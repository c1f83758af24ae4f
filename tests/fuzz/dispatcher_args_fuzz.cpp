// Feeds arbitrary bytes to the dispatcher as a command name plus argument text: whatever arrives,
// it must answer an Outcome, never crash or throw.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/core/dispatcher.hpp"

namespace {

using namespace quorvel;

// Built once for all inputs: one argument-free command and one that binds a value of each kind,
// sharing a pool of two workers.
struct Harness {
  CommandRegistry registry;
  WorkerPool pool{2};
  Dispatcher dispatcher{registry, pool};

  Harness() {
    registry.add("ping", RunMode::Inline, [](const Args&) -> Invocation {
      return [] { return Json("pong"); };
    });
    // Each read puts the fuzzed JSON through a different conversion: a missing "text", or a
    // "small" outside the uint16 range, must become an answer rather than a crash.
    registry.add("typed", RunMode::Task, [](const Args& a) -> Invocation {
      auto text = a.required<std::string>("text");
      auto small = a.optional<std::uint16_t>("small");
      auto big = a.optional<std::uint64_t>("big");
      auto signed_int = a.optional<int>("signed");
      auto flag = a.optional_or<bool>("flag", false);
      auto real = a.optional<double>("real");
      auto any = a.optional<Json>("any");
      return [=] {
        return Json{{"n", text.size()}, {"s", small.value_or(0)}, {"b", big.value_or(0)},
                    {"i", signed_int.value_or(0)}, {"f", flag}, {"r", real.value_or(0)},
                    {"a", any.has_value()}};
      };
    });
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto split = input.find('\n');
  // Without a newline the whole input is the argument text for "typed"; "ping\n{}" sends {} to
  // ping.
  const std::string_view name = split == std::string_view::npos ? "typed" : input.substr(0, split);
  const std::string_view body = split == std::string_view::npos ? input : input.substr(split + 1);
  // Invalid JSON comes back as a discarded value instead of a throw and is skipped.
  const Json args = Json::parse(body, nullptr, false);
  if (args.is_discarded()) return 0;
  const auto outcome = harness.dispatcher.dispatch(name, args);
  (void)outcome.envelope().dump(-1, ' ', false, Json::error_handler_t::replace);
  return 0;
}
