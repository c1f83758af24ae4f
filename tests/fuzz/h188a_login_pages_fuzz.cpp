// Feeds arbitrary bytes to the readers of the H188A's sign-in pages and answers: page class,
// takeover identifier, salt, expired-page test, admin form encoding and Base64. Whatever sits at
// the router's address, they must answer or refuse cleanly, never crash, hang or read out of
// bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "routers/common/base64.hpp"
#include "routers/zte-h188a/session/form_pairs.hpp"
#include "routers/zte-h188a/session/login_page.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel::router;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)h188a::classify_login_page(text);
  (void)h188a::extract_preempt_id(text);
  (void)h188a::extract_salt(text);
  (void)h188a::is_session_expired_page(text);
  (void)h188a::encode_form_pairs(FormPairs{{std::string(text), std::string(text)}});
  if (auto decoded = base64_decode(text)) {
    if (base64_decode(base64_encode(*decoded)) != decoded) __builtin_trap();
  }
  return 0;
}
