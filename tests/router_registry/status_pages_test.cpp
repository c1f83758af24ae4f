// The pages that tell users which models work must say what the registry does: the
// not-implemented message sends them to EGYPT_ROUTERS.md, so a row built or added without
// updating it would mislead them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "host/http/http_bridge.hpp"
#include "routers/contract/adapter_scaffold.hpp"
#include "routers/registry/adapter_table.hpp"

namespace quorvel::router {
namespace {

std::string read_source_file(const std::string& name) {
  std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The table line of row `number` ("| N | …"), or empty.
std::string table_line(const std::string& page, std::size_t number) {
  const std::string start = "\n| " + std::to_string(number) + " | ";
  const auto at = page.find(start);
  if (at == std::string::npos) return {};
  return page.substr(at + 1, page.find('\n', at + 1) - at - 1);
}

TEST(StatusPages, NameEveryModelInTableOrderWithItsTrueStatus) {
  const std::string status_page = read_source_file("EGYPT_ROUTERS.md");
  const std::string readme = read_source_file("README.md");
  ASSERT_FALSE(status_page.empty());
  ASSERT_FALSE(readme.empty());

  std::size_t number = 0;
  for (const auto& row : adapter_table()) {
    ++number;
    const bool scaffold = row.status == AdapterStatus::scaffold;
    // "OpenWrt / LuCI …" already names its maker.
    const std::string name =
        row.model.starts_with(row.vendor) ? row.model : row.vendor + " " + row.model;
    const std::string label = "| " + name + " |";

    const std::string status_line = table_line(status_page, number);
    EXPECT_NE(status_line.find(label + " `" + row.id + "` | "), std::string::npos)
        << "EGYPT_ROUTERS.md row " << number << ": " << status_line;
    EXPECT_TRUE(status_line.ends_with(scaffold ? "| Scaffold |" : "| **Supported** |"))
        << "EGYPT_ROUTERS.md row " << number << ": " << status_line;

    const std::string readme_line = table_line(readme, number);
    EXPECT_NE(readme_line.find(label), std::string::npos)
        << "README.md row " << number << ": " << readme_line;
    EXPECT_TRUE(readme_line.ends_with(scaffold ? "| scaffold |" : "| supported |"))
        << "README.md row " << number << ": " << readme_line;
  }
  EXPECT_TRUE(table_line(status_page, number + 1).empty()) << "a row the registry does not have";
}

}  // namespace
}  // namespace quorvel::router
