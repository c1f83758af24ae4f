// Writes the contract dump to the file named by the only argument, or to standard output.

#include <fstream>
#include <iostream>

#include "tests/contract_dump/contract_dump.hpp"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: " << argv[0] << " [output-file]\n";
    return 2;
  }
  const std::string text = quorvel::router::contract_dump_text();
  if (argc == 1) {
    std::cout << text;
    return 0;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) {
    std::cerr << "cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
