#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "sim/zte-h188a/h188a_state.hpp"

namespace quorvel::sim::h188a {

// The whole router state as JSON, member names as in H188aState, for tests that look at the
// router from outside its protocol (quorvel-sim --control-port). Secrets are included in the
// clear: this is the router's own memory, shown only to the machine's loopback.
nlohmann::ordered_json state_to_json(const H188aState& state);

// The same as text. Bytes that are not UTF-8 (a router takes any bytes in a name) become U+FFFD
// instead of failing the whole answer.
std::string state_to_json_text(const H188aState& state);

}  // namespace quorvel::sim::h188a
