/*
 * Serves the interface files linked into the executable. read finds a path in the generated table
 * by linear search and inflates that entry's slice of the blob to its recorded size. It then pairs
 * the result with a content type chosen from the path's extension.
 */
#include "host/embed/embedded_files.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace quorvel::embedded {

std::string content_type_for(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kTypes{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".webp", "image/webp"},
      {".ico", "image/x-icon"},
      {".woff", "font/woff"},
      {".woff2", "font/woff2"},
      {".txt", "text/plain; charset=utf-8"},
      {".map", "application/json"},
  }};
  // Only the text from the last dot is compared, case-sensitively. /app.min.js matches .js, while
  // /LOGO.PNG and a name without a dot fall back to application/octet-stream.
  const auto dot = path.rfind('.');
  if (dot != std::string_view::npos) {
    const auto ext = path.substr(dot);
    for (const auto& [suffix, type] : kTypes) {
      if (suffix == ext) return std::string(type);
    }
  }
  return "application/octet-stream";
}

std::optional<ServedFile> read(std::string_view path) {
  const auto all = entries();
  const auto it = std::find_if(all.begin(), all.end(), [&](const Entry& e) { return e.path == path; });
  if (it == all.end()) return std::nullopt;

  // The output buffer is sized from the table, so the decoder must report exactly that many bytes;
  // any other size or a decoder error means the blob and the table disagree.
  std::string body(it->original_size, '\0');
  std::size_t decoded_size = body.size();
  const auto data = blob().subspan(it->offset, it->size);
  const auto result = BrotliDecoderDecompress(data.size(), data.data(), &decoded_size,
                                              reinterpret_cast<std::uint8_t*>(body.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != body.size()) {
    throw std::runtime_error("embedded file is damaged: " + std::string(path));
  }
  return ServedFile{content_type_for(path), std::move(body)};
}

}  // namespace quorvel::embedded
