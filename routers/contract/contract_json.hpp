#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/core/json.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/contract/record_fields.hpp"
#include "routers/contract/records.hpp"
#include "routers/contract/value_sets.hpp"

// The one JSON form of the contract: records with the contract's member names (absent optional
// members left out), value sets as their texts, and errors as {"name", "message", …extra fields}.
namespace quorvel::router {

// A JSON value that does not have the shape of the contract type asked for. The message names
// the place, for example "entry.band must be one of: ghz24, ghz5, both".
class JsonShapeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---- Records <-> JSON ---------------------------------------------------------------------------

// A record as a JSON object with its members in their listed order; optional members are written
// only when present (and a figure that is no reading counts as absent).
template <ContractRecord Record>
Json to_json(const Record& record);

// Reads a record's members from a JSON object, throwing JsonShapeError naming `path`. A member the
// record marks optional may be absent or null; any other must be there unless its list lets the
// default stand. Members the record does not know are ignored.
template <ContractRecord Record>
void from_json(const Json& json, const std::string& path, Record& out);

// The rules of a record's values beyond their types, checked after reading.
void check_values(const ParentalEntry& entry, const std::string& path);

// ---- Errors -> JSON ---------------------------------------------------------------------------

// {"name": class name, "message": …} plus the error's own fields: `lockingTime` (when known),
// `kind`/`field`/`code` of a failed operation, `adapterId`/`vendor`/`model` of the scaffold's.
inline Json error_to_json(const RouterError& error) {
  return error.to_json();
}

// ---- Generic encode / decode of any contract value --------------------------------------------

namespace detail {
template <class T, class = void>
struct is_value_set : std::false_type {};
template <class T>
struct is_value_set<T, std::void_t<decltype(ValueSet<T>::names)>> : std::true_type {};

[[noreturn]] void shape_error(const std::string& path, const std::string& why);
std::string value_set_choices(const auto& names) {
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}
}  // namespace detail

// A contract value (text, flag, number, value set, record, list of them) as JSON.
template <class T>
Json encode(const T& value) {
  if constexpr (detail::is_value_set<T>::value) {
    return Json(std::string(to_text(value)));
  } else if constexpr (detail::is_vector<T>::value) {
    Json out = Json::array();
    for (const auto& item : value) out.push_back(encode(item));
    return out;
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool> ||
                       std::is_integral_v<T>) {
    return Json(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    // JSON has no NaN or infinity; such a figure is no reading at all.
    return std::isfinite(value) ? Json(value) : Json(nullptr);
  } else {
    return to_json(value);
  }
}

// The contract value of `json`, or JsonShapeError naming `path` and what was expected.
template <class T>
T decode(const Json& json, const std::string& path) {
  if constexpr (detail::is_optional<T>::value) {
    if (json.is_null()) return std::nullopt;
    return decode<typename T::value_type>(json, path);
  } else if constexpr (detail::is_value_set<T>::value) {
    if (json.is_string()) {
      if (auto value = from_text<T>(json.get_ref<const std::string&>())) return *value;
    }
    detail::shape_error(path, "must be one of: " + detail::value_set_choices(ValueSet<T>::names));
  } else if constexpr (detail::is_vector<T>::value) {
    if (!json.is_array()) detail::shape_error(path, "must be a list");
    T out;
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      out.push_back(decode<typename T::value_type>(json[i], path + "[" + std::to_string(i) + "]"));
    }
    return out;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) detail::shape_error(path, "must be a text");
    return json.get<std::string>();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) detail::shape_error(path, "must be true or false");
    return json.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    static_assert(std::is_signed_v<T>, "contract integers are signed");
    if (!json.is_number_integer()) detail::shape_error(path, "must be an integer");
    if (json.is_number_unsigned() &&
        json.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
      detail::shape_error(path, "is out of range");
    }
    const auto n = json.get<std::int64_t>();
    if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) {
      detail::shape_error(path, "is out of range");
    }
    return static_cast<T>(n);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!json.is_number()) detail::shape_error(path, "must be a number");
    return json.get<T>();
  } else {
    if (!json.is_object()) detail::shape_error(path, "must be an object");
    T out{};
    from_json(json, path, out);
    return out;
  }
}

// ---- The record walker --------------------------------------------------------------------------

namespace detail {

std::string member_path(const std::string& path, std::string_view name);

template <class T>
constexpr bool kHasValueChecks = requires(const T& record, const std::string& path) {
  check_values(record, path);
};

}  // namespace detail

template <ContractRecord Record>
Json to_json(const Record& record) {
  Json out = Json::object();
  for_each_field<Record>([&](const auto& field) {
    const std::string key(field.name);
    const auto& value = field.get(record);
    using Member = std::decay_t<decltype(value)>;
    if constexpr (detail::is_optional<Member>::value) {
      if (!value) return;
      Json encoded = encode(*value);
      if (!encoded.is_null()) out[key] = std::move(encoded);
    } else {
      out[key] = encode(value);
    }
  });
  return out;
}

template <ContractRecord Record>
void from_json(const Json& json, const std::string& path, Record& out) {
  for_each_field<Record>([&](const auto& field) {
    using Entry = std::decay_t<decltype(field)>;
    if constexpr (!kIsDerivedField<Entry>) {
      using Member = typename Entry::member_type;
      const std::string key(field.name);
      const auto it = json.find(key);
      if (it == json.end() || it->is_null()) {
        if constexpr (detail::is_optional<Member>::value) {
          field.get(out) = std::nullopt;
        } else if (!field.absent_keeps_default) {
          detail::shape_error(detail::member_path(path, field.name), "is missing");
        }
        return;
      }
      field.get(out) = decode<Member>(*it, detail::member_path(path, field.name));
    }
  });
  if constexpr (detail::kHasValueChecks<Record>) check_values(out, path);
}

}  // namespace quorvel::router
