/*
 * Tests blankness by whether trimming the text leaves nothing.
 */
#include "host/system/text.hpp"

namespace quorvel {

bool is_blank(std::string_view text) {
  return trim(text).empty();
}

}  // namespace quorvel
