#pragma once

#include <string>
#include <string_view>

namespace quorvel::router::zte_fxxx {

// The model a landing page names: ZXHN F670L, ZXHN F670, ZXHN F660, F670L or F660, the longer
// names first; "ZXHN F-series" when it names none.
[[nodiscard]] std::string model_from_landing_page(std::string_view page);

}  // namespace quorvel::router::zte_fxxx
