/*
 * Wraps a command's JSON argument object so decoders can read typed values. required, optional and
 * optional_or all go through optional, which treats a missing member and an explicit null alike
 * and passes anything else to convert. convert picks its check by type at compile time, testing
 * the JSON kind and numeric range. It reports every mismatch through fail as an ArgumentError
 * naming the command and the argument. Args holds only references, so the Json and command text it
 * was built from must outlive it.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "host/core/json.hpp"

namespace quorvel {

// Raised while decoding a command's arguments, before its handler runs.
class ArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Typed access to a command's named arguments. An explicit null counts as absent.
class Args {
 public:
  Args(const Json& object, std::string_view command) : object_(object), command_(command) {}

  [[nodiscard]] bool has(std::string_view name) const {
    auto it = object_.find(name);
    return it != object_.end() && !it->is_null();
  }

  template <class T>
  [[nodiscard]] T required(std::string_view name) const {
    // A null member also lands here, so a required argument sent as null reads as missing, not as
    // wrongly typed.
    auto value = optional<T>(name);
    if (!value) fail(name, "is missing");
    return *std::move(value);
  }

  template <class T>
  [[nodiscard]] std::optional<T> optional(std::string_view name) const {
    auto it = object_.find(name);
    if (it == object_.end() || it->is_null()) return std::nullopt;
    return convert<T>(*it, name);
  }

  template <class T>
  [[nodiscard]] T optional_or(std::string_view name, T fallback) const {
    return optional<T>(name).value_or(std::move(fallback));
  }

  [[nodiscard]] const Json& raw() const { return object_; }
  [[nodiscard]] std::string_view command() const { return command_; }

  // For command open and argument path the text reads: invalid args for command open: argument
  // `path` is missing.
  [[noreturn]] void fail(std::string_view name, std::string_view why) const {
    throw ArgumentError("invalid args for command " + std::string(command_) + ": argument `" +
                        std::string(name) + "` " + std::string(why));
  }

 private:
  template <class T>
  T convert(const Json& value, std::string_view name) const {
    if constexpr (std::is_same_v<T, std::string>) {
      if (!value.is_string()) fail(name, "must be a string");
      return value.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!value.is_boolean()) fail(name, "must be a boolean");
      return value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
      if (!value.is_number_integer()) fail(name, "must be an integer");
      // An unsigned target takes a JSON unsigned number up to T's maximum, or a signed one that is
      // not negative; for std::uint8_t, 300 fails as out of range and -1 as negative.
      if constexpr (std::is_unsigned_v<T>) {
        if (value.is_number_unsigned()) {
          const auto n = value.get<std::uint64_t>();
          if (n > std::numeric_limits<T>::max()) fail(name, "is out of range");
          return static_cast<T>(n);
        }
        const auto n = value.get<std::int64_t>();
        if (n < 0) fail(name, "must not be negative");
        if (static_cast<std::uint64_t>(n) > std::numeric_limits<T>::max()) fail(name, "is out of range");
        return static_cast<T>(n);
      } else {
        // A JSON unsigned number above the target's maximum is refused here, before the int64_t
        // read below, where a value past the int64_t range would no longer compare correctly.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
          fail(name, "is out of range");
        }
        const auto n = value.get<std::int64_t>();
        if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) {
          fail(name, "is out of range");
        }
        return static_cast<T>(n);
      }
    } else if constexpr (std::is_same_v<T, double>) {
      // Any JSON number, integers included, is accepted and read as double.
      if (!value.is_number()) fail(name, "must be a number");
      return value.get<double>();
    } else if constexpr (std::is_same_v<T, Json>) {
      return value;
    } else {
      static_assert(sizeof(T) == 0, "unsupported argument type");
    }
  }

  // A reference to the caller's object, not a copy; valid only while that object lives.
  const Json& object_;
  std::string_view command_;
};

}  // namespace quorvel
