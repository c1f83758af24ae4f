#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "routers/contract/adapter_errors.hpp"
#include "routers/contract/cancel_signal.hpp"
#include "routers/contract/operation_list.hpp"
#include "routers/contract/record_fields.hpp"
#include "routers/contract/value_sets.hpp"

// The contract's types described in the interface's words, so a C++ type and the TypeScript
// type that stands for it on the other side of the command channel can be compared by text:
// "string", "boolean", "integer", "number", a record's or value set's name, "T[]" for a list,
// "T?" for a value that may be absent, "void" for no result.
namespace quorvel::router {

namespace detail {
template <class T>
concept NamedValueSet = requires {
  { ValueSet<T>::name } -> std::convertible_to<std::string_view>;
};
template <class>
constexpr bool kNoContractName = false;
}  // namespace detail

template <class T>
std::string contract_type_name() {
  if constexpr (std::is_void_v<T>) {
    return "void";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "boolean";
  } else if constexpr (std::is_integral_v<T>) {
    return "integer";
  } else if constexpr (std::is_floating_point_v<T>) {
    return "number";
  } else if constexpr (detail::NamedValueSet<T>) {
    return std::string(ValueSet<T>::name);
  } else if constexpr (ContractRecord<T>) {
    return std::string(RecordFields<T>::name);
  } else if constexpr (detail::is_vector<T>::value) {
    return contract_type_name<typename T::value_type>() + "[]";
  } else if constexpr (detail::is_optional<T>::value) {
    return contract_type_name<typename T::value_type>() + "?";
  } else if constexpr (std::is_same_v<T, CancelSignal>) {
    // The page holds an AbortSignal; the engine turns its abort into this signal.
    return "AbortSignal";
  } else if constexpr (std::is_same_v<T, ProgressCallback>) {
    return "ProgressCallback";
  } else {
    static_assert(detail::kNoContractName<T>, "not a contract type");
  }
}

}  // namespace quorvel::router
