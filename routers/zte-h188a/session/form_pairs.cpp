#include "routers/zte-h188a/session/form_pairs.hpp"

namespace quorvel::router::h188a {

std::string encode_form_value(std::string_view value) {
  // component_encode leaves no "%" of its own other than escapes, so every "%20" is a space.
  const std::string encoded = component_encode(value);
  std::string out;
  out.reserve(encoded.size());
  for (std::size_t i = 0; i < encoded.size();) {
    if (encoded.compare(i, 3, "%20") == 0) {
      out.push_back('+');
      i += 3;
    } else {
      out.push_back(encoded[i++]);
    }
  }
  return out;
}

std::string encode_form_pairs(const FormPairs& pairs) {
  std::string out;
  bool first = true;
  for (const auto& [name, value] : pairs) {
    if (!first) out.push_back('&');
    first = false;
    out += encode_form_value(name);
    out.push_back('=');
    out += encode_form_value(value);
  }
  return out;
}

}  // namespace quorvel::router::h188a
