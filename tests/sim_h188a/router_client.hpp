/*
 * Drives the simulated H188A from a test the way a browser does. RouterClient carries the session
 * cookie from each answer into the next request and signs admin posts with a Check header holding
 * the SHA-256 hex of the body. It also runs the sign-in chain of entry token, salt and salted
 * password hash. Free helpers pull values out of XML answers, build form bodies in the console's
 * encoding and share one RSA key across the whole run.
 */
#pragma once
// A browser-like client of the simulated H188A, for the simulator's own tests.
#include <httplib.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "sim/zte-h188a/h188a_crypto.hpp"
#include "sim/zte-h188a/h188a_simulator.hpp"

namespace sim_h188a_test {

using quorvel::sim::H188aOptions;
using quorvel::sim::H188aSimulator;
namespace h188a = quorvel::sim::h188a;

constexpr const char* kPassword = "s3cret pass";

// A browser-like client: keeps the router's session cookie and signs admin posts.
class RouterClient {
 public:
  // base_url ends in "/", which is dropped before httplib gets it.
  explicit RouterClient(const H188aSimulator& sim)
      : client_(sim.base_url().substr(0, sim.base_url().size() - 1)) {
    client_.enable_server_certificate_verification(false);
  }

  httplib::Result get(const std::string& target) {
    auto result = client_.Get(target, cookie_headers());
    keep_cookie(result);
    return result;
  }

  httplib::Result post(const std::string& target, const std::string& body, bool sign = true,
                       const std::string& check_override = "") {
    httplib::Headers headers = cookie_headers();
    // check_override lets a test send a chosen signature; an empty override means the correct hash
    // of the body.
    if (sign)
      headers.emplace("Check", check_override.empty() ? h188a::sha256_hex(body) : check_override);
    auto result =
        client_.Post(target, headers, body, "application/x-www-form-urlencoded; charset=UTF-8");
    keep_cookie(result);
    return result;
  }

  // The sign-in chain as the router's own login page runs it; returns the login answer.
  std::string sign_in(const std::string& user, const std::string& password) {
    get("/");
    // The order matters: the entry page gives the bootstrap session token, then the token page
    // gives the salt, and the login post carries both.
    const std::string entry = get("/?_type=loginData&_tag=login_entry")->body;
    const std::string bootstrap = json_string(entry, "sess_token");
    const std::string salt_xml = get("/?_type=loginData&_tag=login_token")->body;
    // The salt is the token page's text with the XML declaration and every tag removed.
    const std::string salt =
        std::regex_replace(std::regex_replace(salt_xml, std::regex("<\\?xml[^>]*\\?>"), ""),
                           std::regex("<[^>]*>"), "");
    const std::string body = "Password=" + h188a::sha256_hex(password + salt) +
                             "&Username=" + user + "&_sessionTOKEN=" + bootstrap + "&action=login";
    // The login post goes unsigned.
    return post("/?_type=loginData&_tag=login_entry", body, false)->body;
  }

  // Loads a menu page and returns the page token it hands out.
  std::string prime(const std::string& section) {
    return page_token(get("/?_type=menuView&_tag=" + section)->body);
  }

  static std::string page_token(const std::string& page) {
    std::smatch m;
    // A page with no token assignment gives an empty token.
    if (!std::regex_search(page, m, std::regex("_sessionTmpToken\\s*=\\s*\"([^\"]*)\""))) return "";
    std::string token;
    const std::string escaped = m[1];
    // The captured text is read in four-character groups whose last two characters are hex digits;
    // a group like \x41 yields 'A'.
    for (size_t i = 0; i + 3 < escaped.size() + 1; i += 4) {
      token += static_cast<char>(std::stoi(escaped.substr(i + 2, 2), nullptr, 16));
    }
    return token;
  }

  static std::string json_string(const std::string& json, const std::string& name) {
    std::smatch m;
    std::regex_search(json, m, std::regex("\"" + name + "\":\"([^\"]*)\""));
    // A missing field gives an empty string rather than a throw.
    return m.size() > 1 ? m[1].str() : "";
  }

 private:
  httplib::Headers cookie_headers() const {
    httplib::Headers headers;
    if (!cookie_.empty()) headers.emplace("Cookie", cookie_);
    return headers;
  }
  // Only the name=value part before the first ';' is kept, and an answer without Set-Cookie leaves
  // the old cookie in place.
  void keep_cookie(const httplib::Result& result) {
    if (result && result->has_header("Set-Cookie")) {
      const std::string value = result->get_header_value("Set-Cookie");
      cookie_ = value.substr(0, value.find(';'));
    }
  }

  httplib::Client client_;
  std::string cookie_;
};

inline std::string xml_value(const std::string& xml, const std::string& element) {
  std::smatch m;
  std::regex_search(xml, m, std::regex("<" + element + ">([^<]*)</" + element + ">"));
  return m.size() > 1 ? m[1].str() : "";
}

inline std::string para_value(const std::string& xml, const std::string& name) {
  std::smatch m;
  std::regex_search(
      xml, m, std::regex("<ParaName>" + name + "</ParaName>\\s*<ParaValue>([^<]*)</ParaValue>"));
  return m.size() > 1 ? m[1].str() : "";
}

// One firmware key for the whole run: generating RSA keys is the slow part of a start.
inline const std::string& shared_firmware_key() {
  // A function-local static, so the key is generated on the first call and reused after that.
  static const std::string pem = h188a::RsaKeyPair::generate().private_pem();
  return pem;
}

// The console's form encoding: every character but A-Z a-z 0-9 - _ . ! ~ * ' ( ) as %XX,
// then %20 as "+"; pairs joined with "&" in order.
inline std::string encode_pairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
  // For example, the pair {"a b", "x/y"} encodes as a+b=x%2Fy.
  const auto component = [](const std::string& text) {
    static const std::string kept = "-_.!~*'()";
    std::string out;
    for (unsigned char c : text) {
      if (std::isalnum(c) || kept.find(static_cast<char>(c)) != std::string::npos) {
        out += static_cast<char>(c);
      } else if (c == ' ') {
        out += '+';
      } else {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        out += hex;
      }
    }
    return out;
  };
  std::string body;
  for (const auto& [name, value] : pairs) {
    if (!body.empty()) body += '&';
    body += component(name) + "=" + component(value);
  }
  return body;
}

}  // namespace sim_h188a_test
