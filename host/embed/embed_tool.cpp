// Build step: packs the interface's output folder into a Brotli blob plus a path table that the
// executable links in (host/embed/embedded_files.hpp).
#include <brotli/encode.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string compress(const std::string& input) {
  // The buffer is sized to Brotli's worst-case bound so one-shot compression has room; size goes
  // in as the capacity and comes back as the real compressed length.
  std::string out(BrotliEncoderMaxCompressedSize(input.size()) + 64, '\0');
  std::size_t size = out.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             input.size(), reinterpret_cast<const std::uint8_t*>(input.data()),
                             &size, reinterpret_cast<std::uint8_t*>(out.data()))) {
    throw std::runtime_error("brotli compression failed");
  }
  out.resize(size);
  return out;
}

// Escapes quote and backslash so each path stays a single C++ string literal in the generated
// table.
std::string cpp_string_literal(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  // Exit codes: 2 for wrong usage, 1 for any exception while packing, 0 on success.
  if (argc != 3) {
    std::cerr << "usage: quorvel_embed_tool <interface folder> <output folder>\n";
    return 2;
  }
  try {
    const fs::path input = argv[1];
    const fs::path output = argv[2];
    fs::create_directories(output);

    std::vector<fs::path> files;
    // A missing interface folder is not an error: it yields an empty table and an empty blob.
    if (fs::exists(input)) {
      for (const auto& item : fs::recursive_directory_iterator(input)) {
        if (item.is_regular_file()) files.push_back(item.path());
      }
    }
    // Sorting fixes the table order, and with it the blob layout, independently of the order of
    // directory iteration.
    std::sort(files.begin(), files.end());

    std::ofstream blob(output / "embedded_blob.bin", std::ios::binary);
    std::ostringstream table;
    table << "#include \"host/embed/embedded_files.hpp\"\n\n"
          << "extern \"C\" const unsigned char quorvel_embedded_blob[];\n"
          << "extern \"C\" const unsigned char quorvel_embedded_blob_end[];\n\n"
          << "namespace quorvel::embedded {\nnamespace {\n"
          << "constexpr Entry kEntries[] = {\n";
    // offset is where each file's compressed bytes start in the blob; files packed to 120 and 80
    // bytes get offsets 0 and 120.
    std::size_t offset = 0;
    for (const auto& file : files) {
      const std::string original = read_file(file);
      const std::string packed = compress(original);
      blob.write(packed.data(), static_cast<std::streamsize>(packed.size()));
      const std::string path = "/" + fs::relative(file, input).generic_string();
      table << "    {" << cpp_string_literal(path) << ", " << offset << "u, " << packed.size()
            << "u, " << original.size() << "u},\n";
      offset += packed.size();
    }
    // An empty C++ array is ill-formed, so one placeholder row is written; entries() still reports
    // a count of 0, so that row is never reached.
    if (files.empty()) table << "    {\"\", 0u, 0u, 0u},\n";
    table << "};\n}  // namespace\n\n"
          << "std::span<const Entry> entries() { return {kEntries, " << files.size() << "u}; }\n"
          << "std::span<const unsigned char> blob() {\n"
          << "  return {quorvel_embedded_blob, static_cast<std::size_t>(quorvel_embedded_blob_end - "
             "quorvel_embedded_blob)};\n}\n\n"
          << "}  // namespace quorvel::embedded\n";

    std::ofstream(output / "embedded_table.cpp") << table.str();
    // The assembly pulls the blob in with .incbin between two global labels, and blob() takes its
    // length from their difference. The trailing zero byte comes after the end label, so it is not
    // counted.
    std::ofstream(output / "embedded_blob.S")
        << "  .section .rodata\n  .global quorvel_embedded_blob\n  .global quorvel_embedded_blob_end\n"
        << "quorvel_embedded_blob:\n  .incbin \"" << (output / "embedded_blob.bin").string() << "\"\n"
        << "quorvel_embedded_blob_end:\n  .byte 0\n  .section .note.GNU-stack,\"\",@progbits\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "quorvel_embed_tool: " << e.what() << "\n";
    return 1;
  }
}
