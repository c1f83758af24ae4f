#include "host/core/args.hpp"
#include "host/http/http_bridge.hpp"
#include "host/http/peer_certificate.hpp"

namespace quorvel::http {
namespace {

constexpr std::string_view kCommand = "http_request";

// The whole record is checked here, on the receiving thread, so that a malformed request is
// refused before any work is queued.
HttpRequest decode_request(const Args& args) {
  const Json req = args.required<Json>("req");
  if (!req.is_object()) args.fail("req", "must be an object");
  const Args member(req, kCommand);

  HttpRequest out;
  out.method = member.required<std::string>("method");
  out.url = member.required<std::string>("url");
  if (const auto headers = member.optional<Json>("headers")) {
    if (!headers->is_object()) member.fail("headers", "must be an object of names to texts");
    for (const auto& [name, value] : headers->items()) {
      if (!value.is_string()) member.fail("headers", "must map every name to a text");
      out.headers.emplace_back(name, value.get<std::string>());
    }
  }
  out.body = member.optional<std::string>("body");
  out.timeout_ms = member.optional<std::uint64_t>("timeoutMs");
  out.accept_invalid_certs = member.optional_or<bool>("acceptInvalidCerts", false);
  return out;
}

Json to_json(const HttpResponse& response) {
  Json headers = Json::object();
  for (const auto& [name, value] : response.headers) headers[name] = value;
  Json out = Json::object();
  out["status"] = response.status;
  out["headers"] = std::move(headers);
  out["body"] = response.body;
  out["url"] = response.url;
  return out;
}

}  // namespace

void register_http_commands(CommandRegistry& registry, HttpState& state) {
  registry.add(std::string(kCommand), RunMode::Task, [&state](const Args& args) -> Invocation {
    return [&state, request = decode_request(args)] { return to_json(perform(state, request)); };
  });

  // Which certificate the router presents: part of how the interface recognises the router it
  // saved a password for. Null when nothing answers TLS there.
  registry.add("http_peer_certificate", RunMode::Task, [](const Args& args) -> Invocation {
    auto host = args.required<std::string>("host");
    const auto port = args.optional_or<std::uint16_t>("port", kDefaultCertificatePort);
    const auto limit = std::chrono::milliseconds(args.optional_or<std::uint64_t>(
        "timeoutMs", static_cast<std::uint64_t>(kDefaultCertificateLimit.count())));
    return [host = std::move(host), port, limit]() -> Json {
      const auto fingerprint = peer_certificate_sha256(host, port, limit);
      return fingerprint ? Json(*fingerprint) : Json(nullptr);
    };
  });
}

}  // namespace quorvel::http
