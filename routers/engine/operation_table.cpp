#include "routers/engine/operation_table.hpp"

#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "host/core/args.hpp"
#include "routers/contract/contract_json.hpp"
#include "routers/contract/contract_types.hpp"

namespace quorvel::router {
namespace {

[[noreturn]] void refuse(std::string_view op, const std::string& why) {
  throw ArgumentError("invalid args for command router_call: " + std::string(op) + ": " + why);
}

// Signals and callbacks live on this side of the channel: the page raises cancellation through
// `router_cancel`, and sign-in progress is not streamed back.
template <class T>
constexpr bool kLocalOnly = std::is_same_v<T, CancelSignal> || std::is_same_v<T, ProgressCallback>;

template <class T>
T decode_argument(std::string_view op, const Json& args, std::size_t index, std::size_t required,
                  std::string_view name) {
  const Json* value = index < args.size() && !args[index].is_null() ? &args[index] : nullptr;
  const std::string label =
      "argument " + std::to_string(index + 1) + " (" + std::string(name) + ")";
  if constexpr (kLocalOnly<T>) {
    if (value != nullptr) refuse(op, label + " cannot be sent over the command channel; pass null");
    return T{};
  } else {
    if (value == nullptr) {
      if (index < required) refuse(op, label + " is missing");
      return T{};
    }
    try {
      return decode<T>(*value, label);
    } catch (const JsonShapeError& e) {
      refuse(op, e.what());
    }
  }
}

// Hands each decoded argument to the method, swapping the placeholder signal for the call's own.
template <class T>
const T& pass(const T& decoded, const CancelSignal&) {
  return decoded;
}
inline const CancelSignal& pass(const CancelSignal&, const CancelSignal& live) {
  return live;
}

// `Method` is a member function of RouterAdapter, or a function taking the adapter first; the
// result type R and the argument types A… are the contract operation's.
template <class R, class... A, class Method, std::size_t... I>
Operation make_operation(std::string_view name, Method method,
                         std::array<std::string_view, sizeof...(A)> arg_names, std::size_t required,
                         std::index_sequence<I...>) {
  auto bind = [name, method, arg_names, required](const Json& args) -> BoundCall {
    (void)arg_names;  // unused by operations without arguments
    (void)required;
    if (!args.is_null() && !args.is_array()) refuse(name, "`args` must be a JSON array");
    static const Json no_arguments = Json::array();
    const Json& list = args.is_null() ? no_arguments : args;
    if (list.size() > sizeof...(A)) {
      refuse(name, "takes at most " + std::to_string(sizeof...(A)) + " argument(s), got " +
                       std::to_string(list.size()));
    }
    // Braced initialisation decodes left to right, so the first bad argument is the one named.
    std::tuple<std::decay_t<A>...> decoded{
        decode_argument<std::decay_t<A>>(name, list, I, required, arg_names[I])...};
    return [method, decoded = std::move(decoded)](RouterAdapter& adapter,
                                                  const CancelSignal& signal) -> Json {
      if constexpr (std::is_void_v<R>) {
        std::invoke(method, adapter, pass(std::get<I>(decoded), signal)...);
        return Json(nullptr);
      } else {
        return encode(std::invoke(method, adapter, pass(std::get<I>(decoded), signal)...));
      }
    };
  };
  return Operation{name,
                   required,
                   sizeof...(A),
                   std::vector<std::string_view>(arg_names.begin(), arg_names.end()),
                   std::vector<std::string>{contract_type_name<std::decay_t<A>>()...},
                   contract_type_name<R>(),
                   std::move(bind)};
}

// `required` defaults to every argument; trailing optional ones lower it.
template <class R, class... A>
Operation op(std::string_view name, R (RouterAdapter::*method)(A...),
             std::array<std::string_view, sizeof...(A)> arg_names = {},
             std::size_t required = sizeof...(A)) {
  return make_operation<R, A...>(name, method, arg_names, required,
                                 std::index_sequence_for<A...>{});
}
template <class R, class... A>
Operation op(std::string_view name, R (*function)(RouterAdapter&, A...),
             std::array<std::string_view, sizeof...(A)> arg_names = {},
             std::size_t required = sizeof...(A)) {
  return make_operation<R, A...>(name, function, arg_names, required,
                                 std::index_sequence_for<A...>{});
}

// The settable `gatewayIp` property, for a page that moves an adapter before signing it in.
void set_gateway_ip(RouterAdapter& adapter, const std::string& address) {
  adapter.setGatewayIp(address);
}

std::vector<Operation> build_table() {
  return {
#define QUORVEL_ENGINE_OPERATION(name, Result, parameters, arguments, names, required) \
  op(#name, &RouterAdapter::name, QUORVEL_UNPARENTHESIZE names, required),
      QUORVEL_ENUMERATE_CONTRACT_OPERATIONS(QUORVEL_ENGINE_OPERATION)
#undef QUORVEL_ENGINE_OPERATION
      // The address property.
      op("setGatewayIp", &set_gateway_ip, {"gatewayIp"}),
  };
}

}  // namespace

const std::vector<Operation>& contract_operations() {
  static const std::vector<Operation> table = build_table();
  return table;
}

const Operation* find_operation(std::string_view name) {
  for (const auto& operation : contract_operations()) {
    if (operation.name == name) return &operation;
  }
  return nullptr;
}

}  // namespace quorvel::router
