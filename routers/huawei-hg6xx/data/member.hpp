#pragma once

#include <string>
#include <string_view>

namespace quorvel::router::hg6xx {

// The models the HG6xx login serves. The first four differ only in how they name the model;
// OptiXstar signs in with a token and reads its identity from its own pages.
enum class Member { hg6xx, dg8045, echolife, dn8245v, optixstar };

// The member's registry identifier ("huawei-hg6xx", …).
[[nodiscard]] std::string_view member_id(Member member);
// The member's fallback model name, when the router names none.
[[nodiscard]] std::string_view default_model_label(Member member);

// The model name shown for `deviceName`: the member's own label rules, tested in order on the
// upper-cased name (first match wins), then the HG6xx rules, then the name itself, or the
// member's default label for an empty name.
[[nodiscard]] std::string pick_model_label(Member member, std::string_view deviceName);

}  // namespace quorvel::router::hg6xx
