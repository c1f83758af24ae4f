#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/json.hpp"

// Router answers kept as files, for parser cases that read better on disk than inline:
//   <root>/<operation>/<case>/answer.<any extension>   the raw answer, as the router sends it
//   <root>/<operation>/<case>/expected.json            the record it must read as (contract JSON)
// A family's test maps each operation to its pure reader and checks every case in one loop.
namespace quorvel::testing {

struct AnswerCase {
  std::string operation;
  std::string name;
  std::filesystem::path folder;
  std::string answer;
  Json expected;
};

// Every case under `root`, sorted by operation and case; a case without both files is reported
// as a failure by the caller (its `expected` is null and its answer empty).
std::vector<AnswerCase> load_answer_cases(const std::filesystem::path& root);

// A reader: the answer's text to the record's contract JSON.
using AnswerReader = std::function<Json(std::string_view answer)>;

// Checks every case under `root` against its operation's reader; an operation without a reader
// fails, so no case on disk is silently skipped. With QUORVEL_WRITE_ANSWERS=1 in the environment
// it writes each expected.json from what the reader answers now (review the diff before keeping
// it).
void check_answer_cases(const std::filesystem::path& root,
                        const std::map<std::string, AnswerReader, std::less<>>& readers);

}  // namespace quorvel::testing
