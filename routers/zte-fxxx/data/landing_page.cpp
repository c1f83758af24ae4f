#include "routers/zte-fxxx/data/landing_page.hpp"

#include <array>
#include <utility>

#include "host/core/ascii.hpp"

namespace quorvel::router::zte_fxxx {

std::string model_from_landing_page(std::string_view page) {
  // Longest first: a page naming the F670L also contains "zxhn f670" and "f670l".
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kModels{{
      {"zxhn f670l", "ZXHN F670L"},
      {"zxhn f670", "ZXHN F670"},
      {"zxhn f660", "ZXHN F660"},
      {"f670l", "F670L"},
      {"f660", "F660"},
  }};
  const std::string lowered = lower_ascii(page);
  for (const auto& [needle, model] : kModels) {
    if (lowered.find(needle) != std::string::npos) return std::string(model);
  }
  return "ZXHN F-series";
}

}  // namespace quorvel::router::zte_fxxx
