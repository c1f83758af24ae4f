/*
 * Signs in to the H188A web interface through one libcurl easy handle, with no wrapper layer
 * between them. The constructor sets the lasting options once: an in-memory cookie engine,
 * certificate checks off, no proxy, a 10 s timeout and the body collector. request then sets the
 * URL, headers, method and body for each call and performs it, so every request reuses the same
 * handle, its connection and its cookies. sign_in chains five requests: the landing page, the
 * bootstrap token, the salt, the hashed login post and the landing page again. sign_out posts back
 * the page token that sign_in returned.
 */
#include "bench/h188a/raw_curl_signin.hpp"

#include <curl/curl.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "routers/common/digest.hpp"
#include "routers/common/form_encoding.hpp"

namespace quorvel::bench {
namespace {

// libcurl write callback that appends each chunk to the std::string given as CURLOPT_WRITEDATA and
// returns the whole byte count; libcurl treats any smaller return as an error and aborts the
// transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* sink) {
  static_cast<std::string*>(sink)->append(data, size * count);
  return size * count;
}

// Lets a unique_ptr free the header list with curl_slist_free_all, including when
// curl_easy_perform's failure throws out of request.
struct HeaderListFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Reads the quoted value after the first "_sessionTmpToken" and turns each \xHH escape into one
// byte; for example, a value written as ab\x2Dc yields "ab-c". Throws when the marker is missing.
std::string page_token(const std::string& page) {
  const auto marker = page.find("_sessionTmpToken");
  if (marker == std::string::npos) throw std::runtime_error("raw: no page token");
  auto at = page.find('"', marker);
  std::string token;
  for (++at; at < page.size() && page[at] != '"';) {
    // A \x escape is decoded only when both hex digits lie inside the page; otherwise the
    // backslash is copied as it stands.
    if (page[at] == '\\' && at + 3 < page.size() && page[at + 1] == 'x') {
      token.push_back(static_cast<char>(std::stoi(page.substr(at + 2, 2), nullptr, 16)));
      at += 4;
    } else {
      token.push_back(page[at++]);
    }
  }
  return token;
}

// Keeps only the text outside tags and drops spaces, tabs and line breaks, so "<a> s1 </a>"
// becomes "s1". sign_in uses it to pull the salt from the login_token answer.
std::string without_tags(const std::string& xml) {
  std::string text;
  bool inTag = false;
  for (const char c : xml) {
    if (c == '<')
      inTag = true;
    else if (c == '>')
      inTag = false;
    else if (!inTag && c != ' ' && c != '\n' && c != '\r' && c != '\t')
      text.push_back(c);
  }
  return text;
}

}  // namespace

struct RawCurlSignIn::Handle {
  CURL* curl = curl_easy_init();
  ~Handle() { curl_easy_cleanup(curl); }
};

// base_ always starts with https, so every request goes over TLS.
RawCurlSignIn::RawCurlSignIn(std::string address)
    : base_("https://" + address), handle_(std::make_unique<Handle>()) {
  if (!handle_->curl) throw std::runtime_error("raw: curl_easy_init failed");
  // An empty cookie file name turns on the cookie engine without reading any file, so cookies the
  // router sets are sent back on later requests.
  curl_easy_setopt(handle_->curl, CURLOPT_COOKIEFILE, "");
  curl_easy_setopt(handle_->curl, CURLOPT_SSL_VERIFYPEER, 0L);
  curl_easy_setopt(handle_->curl, CURLOPT_SSL_VERIFYHOST, 0L);
  curl_easy_setopt(handle_->curl, CURLOPT_NOSIGNAL, 1L);
  // An empty proxy string turns off any proxy taken from the environment.
  curl_easy_setopt(handle_->curl, CURLOPT_PROXY, "");
  curl_easy_setopt(handle_->curl, CURLOPT_TIMEOUT_MS, 10000L);
  curl_easy_setopt(handle_->curl, CURLOPT_WRITEFUNCTION, &collect);
}

RawCurlSignIn::~RawCurlSignIn() = default;

// The handle keeps options from one call to the next, so each call sets the URL, headers, write
// target and method again.
RawCurlSignIn::Answer RawCurlSignIn::request(const std::string& path, const std::string* body,
                                             const std::string& extraHeader) {
  CURL* curl = handle_->curl;
  Answer answer;
  std::unique_ptr<curl_slist, HeaderListFree> headers(
      curl_slist_append(nullptr, "X-Requested-With: XMLHttpRequest"));
  // Appends to an existing list return its head, which the unique_ptr already owns. Every request
  // carries Referer and X-Requested-With; Content-Type is added only for posts.
  curl_slist_append(headers.get(), ("Referer: " + base_ + "/").c_str());
  if (body) {
    curl_slist_append(headers.get(),
                      "Content-Type: application/x-www-form-urlencoded; charset=UTF-8");
  }
  if (!extraHeader.empty()) curl_slist_append(headers.get(), extraHeader.c_str());
  const std::string url = base_ + path;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  // The body is written into this call's own Answer, so it never holds bytes from an earlier
  // response.
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
  if (body) {
    // With the size given, libcurl sends exactly body->size() bytes without looking for a
    // terminator. The body must stay alive until perform returns.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->c_str());
  } else {
    // HTTPGET switches the handle back to GET after a post.
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }
  const CURLcode code = curl_easy_perform(curl);
  // Only transport errors throw; an HTTP error status is returned in answer.status.
  if (code != CURLE_OK) throw std::runtime_error(std::string("raw: ") + curl_easy_strerror(code));
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
  return answer;
}

std::string RawCurlSignIn::sign_in(const std::string& username, const std::string& password) {
  if (request("/", nullptr).body.find("Frm_Username") == std::string::npos) {
    throw std::runtime_error("raw: the landing page is not the login form");
  }
  // The bootstrap session token is the sess_token field of the JSON answer, and the login form
  // must carry it back.
  const auto bootstrap = nlohmann::json::parse(
      request("/?_type=loginData&_tag=login_entry", nullptr).body)["sess_token"];
  const std::string salt =
      without_tags(request("/?_type=loginData&_tag=login_token", nullptr).body);
  // The password goes out as sha256_hex(password + salt), so a new salt has to be fetched before
  // every login.
  const std::string form =
      router::form_urlencode(router::FormPairs{{"Password", router::sha256_hex(password + salt)},
                                               {"Username", username},
                                               {"_sessionTOKEN", bootstrap.get<std::string>()},
                                               {"action", "login"}});
  const auto login = request("/?_type=loginData&_tag=login_entry", &form);
  // Only the text login_need_refresh counts as success; any other answer throws and includes the
  // body in the error text.
  if (login.body.find("login_need_refresh") == std::string::npos) {
    throw std::runtime_error("raw: sign-in refused: " + login.body);
  }
  // The second fetch of the page, now signed in, carries the token that sign_out needs.
  return page_token(request("/", nullptr).body);
}

void RawCurlSignIn::sign_out(const std::string& token) {
  const std::string body = "IF_LogOff=1&_sessionTOKEN=" + router::form_urlencode(token);
  // The Check header holds the SHA-256 hex of the exact body that is sent, so any change to the
  // body changes the header too. The answer is not checked.
  request("/?_type=loginData&_tag=logout_entry", &body, "Check: " + router::sha256_hex(body));
}

}  // namespace quorvel::bench
