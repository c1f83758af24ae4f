/*
 * Copies the cookies that one transfer collected in its own curl handle into a shared cookie jar,
 * then applies the deletions its response asked for. merge_private_cookies reads the handle's
 * private jar, attaches the shared jar and re-imports each line into it. It then parses the
 * response's set-cookie headers. For each header that is already expired and whose name the
 * private jar did not keep, it backdates the matching jar entries by name, domain and path so the
 * jar drops them. JarLine and SetCookie each parse only what that matching needs.
 */
#include "host/http/cookie_merge.hpp"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <optional>
#include <string_view>
#include <vector>

#include "host/core/ascii.hpp"
#include "host/core/log.hpp"

namespace quorvel::http {
namespace {

// One jar entry in libcurl's export format: tab-separated domain, subdomains flag, path, secure
// flag, expiry, name and value, the domain prefixed by "#HttpOnly_" for an HttpOnly cookie.
struct JarLine {
  std::vector<std::string> fields;

  static std::optional<JarLine> parse(std::string_view line) {
    JarLine out;
    std::size_t start = 0;
    while (true) {
      const auto tab = line.find('\t', start);
      // substr with npos takes the rest of the line, so the last field is stored before the loop
      // stops; a line with other than seven fields is dropped.
      out.fields.emplace_back(line.substr(start, tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    if (out.fields.size() != 7) return std::nullopt;
    return out;
  }

  [[nodiscard]] std::string domain() const {
    std::string_view domain = fields[0];
    // Both the HttpOnly marker and a leading dot are stripped, so the result compares directly
    // with a Domain attribute that SetCookie stores the same way.
    if (domain.starts_with("#HttpOnly_")) domain.remove_prefix(10);
    if (domain.starts_with('.')) domain.remove_prefix(1);
    return std::string(domain);
  }
  [[nodiscard]] const std::string& path() const { return fields[2]; }
  [[nodiscard]] const std::string& name() const { return fields[5]; }

  // The entry in the export format again; `expired` backdates it so the jar drops it.
  [[nodiscard]] std::string text(bool expired = false) const {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i) out += '\t';
      // Field 4 is the expiry in seconds since the epoch; the value 1 lies in the past.
      out += expired && i == 4 ? "1" : fields[i];
    }
    return out;
  }
};

std::vector<JarLine> jar_lines(CURL* handle) {
  curl_slist* raw = nullptr;
  // The list comes from CURLINFO_COOKIELIST and is held in a unique_ptr with SlistDeleter; lines
  // that do not parse as seven fields are skipped.
  curl_easy_getinfo(handle, CURLINFO_COOKIELIST, &raw);
  const std::unique_ptr<curl_slist, SlistDeleter> list(raw);
  std::vector<JarLine> out;
  for (const curl_slist* item = list.get(); item; item = item->next) {
    if (auto line = JarLine::parse(item->data)) out.push_back(std::move(*line));
  }
  return out;
}

// The parts of a set-cookie value that decide which jar entry a deletion removes.
struct SetCookie {
  std::string name;
  std::optional<std::string> domain;
  std::optional<std::string> path;
  bool already_expired = false;

  static SetCookie parse(std::string_view value) {
    SetCookie out;
    std::optional<bool> expired_by_max_age;
    bool expired_by_date = false;
    std::size_t start = 0;
    bool first = true;
    // The <= comparison lets an empty value run the loop once, which gives an empty name.
    while (start <= value.size()) {
      const auto semicolon = value.find(';', start);
      const std::string_view part = trim(value.substr(
          start, semicolon == std::string_view::npos ? value.npos : semicolon - start));
      const auto equals = part.find('=');
      const std::string_view key = trim(part.substr(0, equals));
      const std::string_view val =
          equals == std::string_view::npos ? std::string_view() : trim(part.substr(equals + 1));
      // The first part is the cookie's own name=value pair; only the name is kept.
      if (first) {
        out.name = std::string(key);
        first = false;
      } else if (lower_ascii(key) == "domain" && !val.empty()) {
        // A leading dot is dropped and the domain is lowercased, the same form JarLine::domain
        // compares against.
        out.domain = lower_ascii(val.starts_with('.') ? val.substr(1) : val);
      } else if (lower_ascii(key) == "path" && val.starts_with('/')) {
        out.path = std::string(val);
      } else if (lower_ascii(key) == "max-age") {
        long long seconds = 0;
        const auto [end, ec] = std::from_chars(val.data(), val.data() + val.size(), seconds);
        // Only a whole integer counts. Max-Age=0 or -5 marks the cookie expired, Max-Age=60 marks
        // it live even when Expires has passed, and Max-Age=abc is ignored.
        if (ec == std::errc() && end == val.data() + val.size()) {
          expired_by_max_age = seconds <= 0;
        }
      } else if (lower_ascii(key) == "expires") {
        const std::time_t when = curl_getdate(std::string(val).c_str(), nullptr);
        // A date that curl_getdate cannot parse returns -1 and does not count as expired.
        expired_by_date = when != -1 && when < std::time(nullptr);
      }
      if (semicolon == std::string_view::npos) break;
      start = semicolon + 1;
    }
    // Max-Age wins over Expires when both are given.
    out.already_expired = expired_by_max_age.value_or(expired_by_date);
    return out;
  }
};

// The path a cookie gets when its set-cookie names none: the request path up to its last "/".
std::string default_path(const std::string& request_path) {
  const auto last = request_path.rfind('/');
  // /a/b/c gives /a/b; /a, a path without a leading slash and an empty path all give /.
  if (!request_path.starts_with('/') || last == 0 || last == std::string::npos) return "/";
  return request_path.substr(0, last);
}

void import_line(CURL* handle, const std::string& line) {
  // The export-format line is handed to the jar the handle currently uses; a failure is only
  // logged, and the merge goes on.
  if (curl_easy_setopt(handle, CURLOPT_COOKIELIST, line.c_str()) != CURLE_OK) {
    log::warn("a cookie from a response could not be stored in the jar");
  }
}

}  // namespace

void merge_private_cookies(CURL* handle, CURLSH* shared_jar, const ResponseHeaders& headers,
                           const std::string& host, const std::string& path) {
  // Read before the shared jar is attached, so this lists only what this transfer's own handle
  // collected.
  const std::vector<JarLine> set_now = jar_lines(handle);
  curl_easy_setopt(handle, CURLOPT_SHARE, shared_jar);
  // Re-importing after CURLOPT_SHARE copies each private cookie into the shared jar.
  for (const JarLine& line : set_now) import_line(handle, line.text());

  std::vector<SetCookie> deletions;
  for (const std::string& value : headers.values("set-cookie")) {
    SetCookie cookie = SetCookie::parse(value);
    // A name still present in the private jar means the handle kept a cookie under it, so that
    // header is not treated as a deletion.
    const bool kept = std::any_of(set_now.begin(), set_now.end(),
                                  [&](const JarLine& line) { return line.name() == cookie.name; });
    if (cookie.already_expired && !kept) deletions.push_back(std::move(cookie));
  }
  // Without deletions, the second read of the jar is skipped.
  if (deletions.empty()) return;
  // Read again after sharing, so this lists the jar the handle now uses.
  for (const JarLine& line : jar_lines(handle)) {
    for (const SetCookie& deletion : deletions) {
      // A set-cookie without Domain or Path matches by the request host and the default path;
      // sid=; Max-Age=0 received for /app/page removes sid for that host under path /app.
      if (line.name() == deletion.name && line.domain() == deletion.domain.value_or(host) &&
          line.path() == deletion.path.value_or(default_path(path))) {
        import_line(handle, line.text(true));
      }
    }
  }
}

}  // namespace quorvel::http
