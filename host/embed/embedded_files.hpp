#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/channel/command_channel.hpp"

namespace quorvel::embedded {

// One file of the built interface inside the executable, Brotli-compressed.
struct Entry {
  std::string_view path;  // "/index.html"
  std::size_t offset;     // into the blob
  std::size_t size;       // compressed size
  std::size_t original_size;
};

// Provided by the generated table that the build writes from the interface's output folder.
std::span<const Entry> entries();
std::span<const unsigned char> blob();

std::string content_type_for(std::string_view path);

// Decompresses one file; nullopt for a path that is not embedded.
std::optional<ServedFile> read(std::string_view path);

}  // namespace quorvel::embedded
