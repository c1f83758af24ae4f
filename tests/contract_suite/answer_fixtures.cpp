/*
 * Reads recorded router answers from a tree of <operation>/<case> folders and checks each one
 * against the reader registered for its operation. load_answer_cases turns every second-level
 * folder into an AnswerCase holding the raw answer text and the parsed expected.json.
 * check_answer_cases feeds each answer to its reader and compares the result, or overwrites
 * expected.json when the write flag is set.
 */
#include "tests/contract_suite/answer_fixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quorvel::testing {
namespace {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Only the exact value "1" enables writing. An unset variable, or any other value such as "true",
// leaves the run in checking mode.
bool writing_answers() {
  const char* flag = std::getenv("QUORVEL_WRITE_ANSWERS");
  return flag != nullptr && std::string_view(flag) == "1";
}

}  // namespace

std::vector<AnswerCase> load_answer_cases(const std::filesystem::path& root) {
  std::vector<AnswerCase> cases;
  // Plain files in `root` and in each operation folder are skipped. Only folders two levels down
  // become cases, named by their operation folder and their own folder.
  for (const auto& operation : std::filesystem::directory_iterator(root)) {
    if (!operation.is_directory()) continue;
    for (const auto& folder : std::filesystem::directory_iterator(operation.path())) {
      if (!folder.is_directory()) continue;
      AnswerCase answer_case{operation.path().filename().string(),
                             folder.path().filename().string(),
                             folder.path(),
                             {},
                             Json()};
      for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
        const auto name = file.path().filename().string();
        if (name == "expected.json") {
          // Parsing with exceptions off turns a malformed file into a discarded value instead of
          // an exception. A missing file leaves the initial null Json. check_answer_cases reports
          // both cases.
          answer_case.expected = Json::parse(read_file(file.path()), nullptr, false);
        } else if (name.starts_with("answer.")) {
          answer_case.answer = read_file(file.path());
        }
      }
      cases.push_back(std::move(answer_case));
    }
  }
  // directory_iterator gives no fixed order, so cases are sorted by operation and then by case
  // name for a repeatable run and trace.
  std::sort(cases.begin(), cases.end(), [](const AnswerCase& a, const AnswerCase& b) {
    return std::tie(a.operation, a.name) < std::tie(b.operation, b.name);
  });
  return cases;
}

void check_answer_cases(const std::filesystem::path& root,
                        const std::map<std::string, AnswerReader, std::less<>>& readers) {
  const auto cases = load_answer_cases(root);
  // A root that has no case folders fails here, instead of passing with nothing checked.
  ASSERT_FALSE(cases.empty()) << "no recorded answers under " << root;
  for (const auto& answer_case : cases) {
    SCOPED_TRACE(answer_case.operation + "/" + answer_case.name);
    const auto reader = readers.find(answer_case.operation);
    if (reader == readers.end()) {
      ADD_FAILURE() << "no reader for the operation " << answer_case.operation;
      continue;
    }
    const Json read = reader->second(answer_case.answer);
    // In writing mode, the reader's output overwrites expected.json with two-space indentation and
    // the comparison is skipped, so every case with a reader passes.
    if (writing_answers()) {
      std::ofstream(answer_case.folder / "expected.json") << read.dump(2) << "\n";
      continue;
    }
    // is_discarded catches a file that is not JSON and is_null catches a missing one. Because this
    // is an ASSERT, the first such case ends the whole loop.
    ASSERT_FALSE(answer_case.expected.is_discarded() || answer_case.expected.is_null())
        << "expected.json is missing or not JSON";
    EXPECT_EQ(read, answer_case.expected) << "read as " << read.dump();
  }
}

}  // namespace quorvel::testing
