/*
 * Builds the fixed header lists the router's own pages send, so each kind of request gets the same
 * Accept, X-Requested-With and form Content-Type; admin posts add a Check digest of their body,
 * and with_referer appends the Referer that the admin area requires.
 */
#include "routers/zte-h188a/session/request_headers.hpp"

#include "routers/common/digest.hpp"

namespace quorvel::router::h188a {
namespace {

constexpr const char* kAjax = "XMLHttpRequest";
constexpr const char* kAcceptJson = "application/json, text/javascript, */*; q=0.01";
constexpr const char* kAcceptXml = "application/xml, text/xml, */*; q=0.01";
constexpr const char* kFormType = "application/x-www-form-urlencoded; charset=UTF-8";

}  // namespace

HeaderList json_read_headers() {
  return {{"X-Requested-With", kAjax}, {"Accept", kAcceptJson}};
}

HeaderList xml_read_headers() {
  return {{"X-Requested-With", kAjax}, {"Accept", kAcceptXml}};
}

HeaderList login_form_post_headers() {
  return {{"Content-Type", kFormType}, {"X-Requested-With", kAjax}, {"Accept", kAcceptJson}};
}

// The digest is taken over the body exactly as passed here, so the caller must send these same
// bytes; any later re-encoding of the body makes Check disagree.
HeaderList admin_form_post_headers(std::string_view body) {
  return {{"Content-Type", kFormType},
          {"X-Requested-With", kAjax},
          {"Accept", kAcceptXml},
          {"Check", sha256_hex(body)}};
}

std::pair<std::string, std::string> referer_header(std::string_view address) {
  return {"Referer", "https://" + std::string(address) + "/"};
}

HeaderList with_referer(HeaderList headers, std::string_view address) {
  headers.push_back(referer_header(address));
  return headers;
}

}  // namespace quorvel::router::h188a
