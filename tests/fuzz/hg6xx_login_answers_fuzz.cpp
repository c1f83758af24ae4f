// Feeds arbitrary bytes to the HG6xx family's readers of login answers: the set-cookie splitting
// and both members' session-cookie rules, the HG6xx error categories, the OptiXstar's refusal and
// sign-in marks and its login token. They must answer a value or none, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "routers/huawei-hg6xx/data/login_answer.hpp"
#include "routers/huawei-hg6xx/data/optixstar_pages.hpp"
#include "routers/huawei-hg6xx/data/session_cookie.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel::router::hg6xx;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)split_set_cookie(text, CookieStart::letter);
  (void)split_set_cookie(text, CookieStart::letterOrUnderscore);
  (void)find_hg6xx_session_cookie(text);
  (void)find_optixstar_session_cookie(text);
  (void)read_login_refusal(text);
  (void)is_optixstar_wrong_password(text);
  (void)is_optixstar_signed_in(200, text, text);
  (void)read_optixstar_token(200, text);
  return 0;
}
