#include "routers/zte-h188a/session/request_headers.hpp"

#include "routers/common/digest.hpp"

namespace quorvel::router::h188a {
namespace {

constexpr const char* kAjax = "XMLHttpRequest";
constexpr const char* kAcceptJson = "application/json, text/javascript, */*; q=0.01";
constexpr const char* kAcceptXml = "application/xml, text/xml, */*; q=0.01";
constexpr const char* kFormType = "application/x-www-form-urlencoded; charset=UTF-8";

}  // namespace

HeaderList jsonReadHeaders() {
  return {{"X-Requested-With", kAjax}, {"Accept", kAcceptJson}};
}

HeaderList xmlReadHeaders() {
  return {{"X-Requested-With", kAjax}, {"Accept", kAcceptXml}};
}

HeaderList loginFormPostHeaders() {
  return {{"Content-Type", kFormType}, {"X-Requested-With", kAjax}, {"Accept", kAcceptJson}};
}

HeaderList adminFormPostHeaders(std::string_view body) {
  return {{"Content-Type", kFormType},
          {"X-Requested-With", kAjax},
          {"Accept", kAcceptXml},
          {"Check", sha256_hex(body)}};
}

std::pair<std::string, std::string> refererHeader(std::string_view address) {
  return {"Referer", "https://" + std::string(address) + "/"};
}

HeaderList withReferer(HeaderList headers, std::string_view address) {
  headers.push_back(refererHeader(address));
  return headers;
}

}  // namespace quorvel::router::h188a
