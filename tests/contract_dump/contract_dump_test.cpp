/*
 * Tests that hold the contract dump to its committed copy and to the rules the interface depends
 * on. One test compares the text from contract_dump_text byte for byte with the file named by
 * QUORVEL_CONTRACT_COPY and, on a mismatch, reports the first differing line and how to regenerate
 * the copy. The others check the interface's words for C++ types, the argument and result types of
 * sample operations in the operation table, the order of optional arguments, that every type a
 * dump entry names is itself described, and the exact member descriptions of a few records.
 */
#include "tests/contract_dump/contract_dump.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "routers/contract/contract_types.hpp"
#include "routers/engine/operation_table.hpp"

namespace quorvel::router {
namespace {

// Binary mode stops newline translation from hiding a difference. A path that cannot be opened
// yields no characters, so the text is empty and the comparison fails instead of throwing.
std::string read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first line where two texts part, for a message that shows what changed.
std::string first_difference(const std::string& committed, const std::string& current) {
  std::istringstream a(committed);
  std::istringstream b(current);
  std::string line_a;
  std::string line_b;
  // The loop leaves only through a return. Both texts advance one line per turn, and the counter
  // starts at 1 so the message matches what an editor shows.
  for (int line = 1;; ++line) {
    const bool more_a = static_cast<bool>(std::getline(a, line_a));
    const bool more_b = static_cast<bool>(std::getline(b, line_b));
    // Two texts that differ only by a final newline give the same lines from getline, so they
    // reach this point and report no differing line even though the byte comparison failed.
    if (!more_a && !more_b) return "no line differs";
    // A text that ends first counts as a difference and is shown as `<end>`. For example, a
    // committed copy missing its last member line gives "line N: committed `<end>`, now `...`".
    if (!more_a || !more_b || line_a != line_b) {
      return "line " + std::to_string(line) + ": committed `" + (more_a ? line_a : "<end>") +
             "`, now `" + (more_b ? line_b : "<end>") + "`";
    }
  }
}

// EXPECT_TRUE on == instead of EXPECT_EQ keeps the failure message to the first differing line,
// rather than printing both whole documents. The message also asks for the interface's drift check
// to be rerun on the regenerated copy.
TEST(ContractDumpTest, TheInterfacesCopyIsCurrent) {
  const std::string committed = read_file(QUORVEL_CONTRACT_COPY);
  const std::string current = contract_dump_text();
  EXPECT_TRUE(committed == current)
      << QUORVEL_CONTRACT_COPY << " no longer matches the C++ contract ("
      << first_difference(committed, current) << ").\nRegenerate it with:\n  "
      << QUORVEL_CONTRACT_REGENERATE << "\nthen run the interface's drift check: cd ui && npx "
      << "vitest run platform/router/contractDrift";
}

// Wrappers are applied from the inside out: optional adds "?" and vector adds "[]", so
// vector<optional<string>> becomes "string?[]". Both int and int64_t map to "integer". Some names
// differ from the C++ ones, such as Section to "SectionId" and FailureKind to
// "OperationFailureKind".
TEST(ContractDumpTest, TypesAreNamedInTheInterfacesWords) {
  EXPECT_EQ(contract_type_name<void>(), "void");
  EXPECT_EQ(contract_type_name<std::string>(), "string");
  EXPECT_EQ(contract_type_name<bool>(), "boolean");
  EXPECT_EQ(contract_type_name<int>(), "integer");
  EXPECT_EQ(contract_type_name<std::int64_t>(), "integer");
  EXPECT_EQ(contract_type_name<double>(), "number");
  EXPECT_EQ(contract_type_name<Band>(), "Band");
  EXPECT_EQ(contract_type_name<Section>(), "SectionId");
  EXPECT_EQ(contract_type_name<FailureKind>(), "OperationFailureKind");
  EXPECT_EQ(contract_type_name<WifiNetwork>(), "WifiNetwork");
  EXPECT_EQ(contract_type_name<std::vector<WifiNetwork>>(), "WifiNetwork[]");
  EXPECT_EQ(contract_type_name<std::optional<Band>>(), "Band?");
  EXPECT_EQ(contract_type_name<std::vector<std::optional<std::string>>>(), "string?[]");
  EXPECT_EQ(contract_type_name<CancelSignal>(), "AbortSignal");
  EXPECT_EQ(contract_type_name<ProgressCallback>(), "ProgressCallback");
}

TEST(ContractDumpTest, OperationsCarryTheirArgumentAndResultTypes) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* result;
  };
  const Case cases[] = {
      {"authenticate", {"string", "string", "ProgressCallback"}, "void"},
      {"isAuthenticated", {}, "boolean"},
      {"getAllWifiNetworks", {}, "WifiNetwork[]"},
      {"changeWifiPassword", {"string", "Band?"}, "void"},
      {"getIdleTimeout", {}, "integer"},
      {"pingHost", {"string", "AbortSignal"}, "string"},
      {"editMacFilterEntry", {"string", "MacFilterEntry"}, "void"},
      {"setMacFilterPolicy", {"Band", "MacFilterPolicy"}, "void"},
      {"addDohBlockRule", {"string", "string?", "string[]"}, "void"},
      {"addDnsHostMapping", {"NewDnsHostMapping"}, "void"},
      {"setGatewayIp", {"string"}, "void"},
  };
  // An ASSERT inside the loop ends the whole test at the first name that is not in the table, so a
  // renamed operation is reported before any of its types are checked.
  for (const auto& c : cases) {
    const Operation* operation = find_operation(c.name);
    ASSERT_NE(operation, nullptr) << c.name;
    EXPECT_EQ(operation->argument_types, c.arguments) << c.name;
    EXPECT_EQ(operation->result_type, c.result) << c.name;
  }
}

// An argument that may be absent must come after the ones a caller has to give, or the page
// could not leave it out.
TEST(ContractDumpTest, OptionalArgumentsComeAfterRequiredOnes) {
  // The size checks guard the indexed reads below. `accepted` counts every argument, and the first
  // `required` of them must not be optional. For example, the types {"string", "Band?"} pass with
  // required 1 and fail with required 2.
  for (const auto& operation : contract_operations()) {
    ASSERT_EQ(operation.argument_types.size(), operation.accepted) << operation.name;
    ASSERT_EQ(operation.argument_names.size(), operation.accepted) << operation.name;
    for (std::size_t i = 0; i < operation.required; ++i) {
      EXPECT_FALSE(operation.argument_types[i].ends_with("?"))
          << operation.name << " requires its optional argument " << operation.argument_names[i];
    }
  }
}

// Every record and value set a type names is itself described, so the interface's check can
// follow any type to its definition.
TEST(ContractDumpTest, EveryNamedTypeIsDescribed) {
  const Json dump = contract_dump();
  // These words are types the interface defines itself, so the dump has no entry for them.
  const std::set<std::string> own_words{"void",   "string",      "boolean",         "integer",
                                        "number", "AbortSignal", "ProgressCallback"};
  auto check = [&](std::string type, const std::string& where) {
    // Strips trailing markers until a bare name is left, so "string?[]" becomes "string?" and then
    // "string", and "WifiNetwork[]" becomes "WifiNetwork".
    while (type.ends_with("?") || type.ends_with("[]")) {
      type.resize(type.size() - (type.ends_with("?") ? 1 : 2));
    }
    EXPECT_TRUE(own_words.contains(type) || dump["records"].contains(type) ||
                dump["valueSets"].contains(type))
        << where << " names " << type << ", which the dump does not describe";
  };
  // Checks the result and argument types of each operation, then the type of each record member.
  // Value-set entries are bare names, so they carry no type to check.
  for (const auto& operation : dump["operations"]) {
    const std::string name = operation["name"];
    check(operation["result"], name);
    for (const auto& argument : operation["arguments"]) check(argument["type"], name);
  }
  for (const auto& [record, fields] : dump["records"].items()) {
    for (const auto& field : fields)
      check(field["type"], record + "." + std::string(field["name"]));
  }
  // These three types are reached only through the collector's special cases: AuthProgress through
  // ProgressCallback, and AdapterMeta and OperationFailureKind through the explicit visits for
  // errors.
  EXPECT_TRUE(dump["valueSets"].contains("AuthProgress"));
  EXPECT_TRUE(dump["valueSets"].contains("OperationFailureKind"));
  EXPECT_TRUE(dump["records"].contains("AdapterMeta"));
}

// The member index follows each record's declaration order. Each description has name, type and
// optional, plus derived or defaultWhenAbsent only when one of them holds. JSON equality fails on
// any extra key. An optional member keeps its bare type, so apInstId is "string" with optional
// true, not "string?".
TEST(ContractDumpTest, RecordsDescribeOptionalDerivedAndDefaultedMembers) {
  const Json records = contract_dump()["records"];
  EXPECT_EQ(records["WifiNetwork"][5],
            (Json{{"name", "apInstId"}, {"type", "string"}, {"optional", true}}));
  EXPECT_EQ(records["RouterCapabilities"][6],
            (Json{{"name", "supportedSections"}, {"type", "SectionId[]"}, {"optional", false}}));
  EXPECT_EQ(records["MacFilterState"][2], (Json{{"name", "policy"},
                                                {"type", "MacFilterPolicy"},
                                                {"optional", false},
                                                {"derived", true}}));
  EXPECT_EQ(
      records["PortForwardRule"][0],
      (Json{{"name", "id"}, {"type", "string"}, {"optional", false}, {"defaultWhenAbsent", true}}));
  EXPECT_EQ(records["DslInfo"].size(), 18u);
}

}  // namespace
}  // namespace quorvel::router
