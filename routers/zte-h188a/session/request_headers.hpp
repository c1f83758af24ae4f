#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel::router::h188a {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// The header sets the router's own pages send; the router answers differently without them.
[[nodiscard]] HeaderList json_read_headers();
[[nodiscard]] HeaderList xml_read_headers();
[[nodiscard]] HeaderList login_form_post_headers();
// Carries `Check`, the lower-case hex SHA-256 of exactly `body`, which the router verifies.
[[nodiscard]] HeaderList admin_form_post_headers(std::string_view body);

// `Referer` "https://" + address + "/", required on every request in the admin area.
[[nodiscard]] std::pair<std::string, std::string> referer_header(std::string_view address);
[[nodiscard]] HeaderList with_referer(HeaderList headers, std::string_view address);

}  // namespace quorvel::router::h188a
