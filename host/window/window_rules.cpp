#include "host/window/window_rules.hpp"

#include <algorithm>
#include <cctype>

#include "host/shell/shell_services.hpp"

namespace quorvel {
namespace {

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

NavigationVerdict judge_navigation(const NavigationRequest& request,
                                   std::string_view console_origin) {
  const std::string_view uri = request.uri;
  // Files the page builds itself are only ever saved: shown in the window they would replace
  // the console, and the web view will not show a top-level data: page anyway.
  if (starts_with_ignoring_case(uri, "data:") || starts_with_ignoring_case(uri, "blob:")) {
    return NavigationVerdict::Download;
  }
  if (is_openable_url(std::string(uri))) {
    const bool own_page = !console_origin.empty() && uri.starts_with(console_origin);
    if (own_page) return request.new_window ? NavigationVerdict::Refuse : NavigationVerdict::Stay;
    // A script on its own may not start programs on the computer; a person's click may.
    return request.user_gesture ? NavigationVerdict::OpenOutside : NavigationVerdict::Refuse;
  }
  if (!request.new_window && (uri == "about:blank" || uri == "about:srcdoc")) {
    return NavigationVerdict::Stay;
  }
  return NavigationVerdict::Refuse;
}

std::string origin_of(const std::string& url) {
  const auto scheme_end = url.find("://");
  const auto path_start = url.find('/', scheme_end == std::string::npos ? 0 : scheme_end + 3);
  return path_start == std::string::npos ? url : url.substr(0, path_start + 1);
}

std::string download_file_name(std::string_view suggested) {
  const auto slash = suggested.find_last_of("/\\");
  if (slash != std::string_view::npos) suggested.remove_prefix(slash + 1);
  std::string name;
  for (const char c : suggested) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) continue;
    name.push_back(c);
  }
  const auto first_kept = name.find_first_not_of(". ");
  name.erase(0, first_kept == std::string::npos ? name.size() : first_kept);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name.empty() ? "download" : name;
}

}  // namespace quorvel
