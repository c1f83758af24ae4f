#include "tests/contract_dump/contract_dump.hpp"

#include <map>
#include <string_view>
#include <type_traits>

#include "routers/contract/adapter_errors.hpp"
#include "routers/contract/contract_types.hpp"
#include "routers/contract/router_adapter.hpp"
#include "routers/engine/operation_table.hpp"

namespace quorvel::router {
namespace {

// Gathers the records and value sets that the operations' types reach, each described once.
// Walking from the operations keeps the dump to what actually crosses the command channel.
class TypeCollector {
 public:
  template <class T>
  void visit() {
    if constexpr (std::is_same_v<T, ProgressCallback>) {
      visit<AuthProgress>();
    } else if constexpr (detail::is_vector<T>::value || detail::is_optional<T>::value) {
      visit<typename T::value_type>();
    } else if constexpr (detail::NamedValueSet<T>) {
      Json values = Json::array();
      for (const auto& value : ValueSet<T>::names) values.push_back(std::string(value));
      value_sets_[std::string(ValueSet<T>::name)] = std::move(values);
    } else if constexpr (ContractRecord<T>) {
      visit_record<T>();
    }
    // Texts, flags, numbers, nothing and the cancellation signal describe themselves.
  }

  template <class R, class... A>
  void visit_operation(R (RouterAdapter::*)(A...)) {
    visit<R>();
    (visit<std::decay_t<A>>(), ...);
  }

  [[nodiscard]] Json records() const { return as_object(records_); }
  [[nodiscard]] Json value_sets() const { return as_object(value_sets_); }

 private:
  template <class Record>
  void visit_record() {
    const std::string name(RecordFields<Record>::name);
    if (records_.contains(name)) return;
    Json fields = Json::array();
    for_each_field<Record>([&fields](const auto& field) {
      using Entry = std::decay_t<decltype(field)>;
      using Member = typename Entry::member_type;
      Json described = Json::object();
      described["name"] = std::string(field.name);
      if constexpr (detail::is_optional<Member>::value) {
        described["type"] = contract_type_name<typename Member::value_type>();
        described["optional"] = true;
      } else {
        described["type"] = contract_type_name<Member>();
        described["optional"] = false;
      }
      if constexpr (kIsDerivedField<Entry>) {
        // Written from another member and never read back.
        described["derived"] = true;
      } else if (field.absent_keeps_default) {
        // A caller may leave it out when sending; the record's default stands.
        described["defaultWhenAbsent"] = true;
      }
      fields.push_back(std::move(described));
    });
    records_[name] = std::move(fields);
    for_each_field<Record>([this](const auto& field) {
      visit<typename std::decay_t<decltype(field)>::member_type>();
    });
  }

  static Json as_object(const std::map<std::string, Json>& entries) {
    Json out = Json::object();
    for (const auto& [name, value] : entries) out[name] = value;
    return out;
  }

  std::map<std::string, Json> records_;
  std::map<std::string, Json> value_sets_;
};

Json describe_operation(const Operation& operation) {
  Json arguments = Json::array();
  for (std::size_t i = 0; i < operation.accepted; ++i) {
    arguments.push_back({{"name", std::string(operation.argument_names[i])},
                         {"type", operation.argument_types[i]}});
  }
  return {{"name", std::string(operation.name)},
          {"arguments", std::move(arguments)},
          {"required", operation.required},
          {"result", operation.result_type}};
}

Json names_of(const std::vector<std::string_view>& names) {
  Json out = Json::array();
  for (const auto& name : names) out.push_back(std::string(name));
  return out;
}

}  // namespace

Json contract_dump() {
  TypeCollector types;
#define QUORVEL_VISIT_OPERATION(name, Result, parameters, arguments, names, required) \
  types.visit_operation(&RouterAdapter::name);
  QUORVEL_ENUMERATE_CONTRACT_OPERATIONS(QUORVEL_VISIT_OPERATION)
#undef QUORVEL_VISIT_OPERATION
  // What the errors carry: the scaffold's identity and a failed operation's kind.
  types.visit<AdapterMeta>();
  types.visit<FailureKind>();

  Json operations = Json::array();
  for (const auto& operation : contract_operations()) {
    operations.push_back(describe_operation(operation));
  }
  Json dump = Json::object();
  dump["operations"] = std::move(operations);
  dump["records"] = types.records();
  dump["valueSets"] = types.value_sets();
  dump["errors"] = {{"adapter", names_of(adapter_error_names())},
                    {"plain", names_of(plain_error_names())}};
  return dump;
}

namespace {

// `levels` containers deep, one member per line; below that, each value on a single line. One
// operation, one record member or one value set per line keeps a change to the contract a
// one-line change in the interface's copy.
void write_levels(std::string& out, const Json& value, int levels, const std::string& indent) {
  if (levels == 0 || !value.is_structured() || value.empty()) {
    out += value.dump();
    return;
  }
  const bool object = value.is_object();
  const std::string inner = indent + "  ";
  out += object ? "{\n" : "[\n";
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    out += first ? "" : ",\n";
    first = false;
    out += inner;
    if (object) out += Json(it.key()).dump() + ": ";
    write_levels(out, it.value(), levels - 1, inner);
  }
  out += "\n" + indent + (object ? "}" : "]");
}

}  // namespace

std::string contract_dump_text() {
  const Json dump = contract_dump();
  // Operations and value sets one per line; records one member per line.
  const std::pair<const char*, int> sections[] = {
      {"operations", 1}, {"records", 2}, {"valueSets", 1}, {"errors", 1}};
  std::string out = "{\n";
  for (const auto& [name, levels] : sections) {
    out += std::string(out.size() > 2 ? ",\n" : "") + "  " + Json(name).dump() + ": ";
    write_levels(out, dump.at(name), levels, "  ");
  }
  out += "\n}\n";
  return out;
}

}  // namespace quorvel::router
