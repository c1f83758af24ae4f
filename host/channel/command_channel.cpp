#include "host/channel/command_channel.hpp"

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "host/core/log.hpp"

namespace quorvel {
namespace {

constexpr std::string_view kTokenHeader = "X-Quorvel-Token";
constexpr std::size_t kServerThreads = 32;
// A hand-set token shorter than this is guessable; the generated one is 64 hex digits.
constexpr std::size_t kShortestFixedToken = 32;

// Refusals are answered before the request's body is read, so the connection is closed after
// them: the unread body must never be taken for the next request on the same connection.
httplib::Server::HandlerResponse refuse(httplib::Response& res, int status, const std::string& body,
                                        const char* content_type) {
  res.status = status;
  res.set_header("Connection", "close");
  res.set_header("Cache-Control", "no-store");
  res.set_content(body, content_type);
  return httplib::Server::HandlerResponse::Handled;
}

// The body size the request announces; an unreadable announcement counts as too large.
std::uint64_t declared_length(const httplib::Request& req) {
  if (!req.has_header("Content-Length")) return 0;
  const std::string text = req.get_header_value("Content-Length");
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno == ERANGE || text.front() == '-') {
    return std::numeric_limits<std::uint64_t>::max();
  }
  return value;
}

void answer_json(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_header("Cache-Control", "no-store");
  res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

}  // namespace

bool same_secret(std::string_view given, std::string_view expected) {
  return given.size() == expected.size() &&
         CRYPTO_memcmp(given.data(), expected.data(), expected.size()) == 0;
}

std::string content_security_policy(std::uint16_t socket_port) {
  std::string connect = "'self'";
  if (socket_port != 0) connect += " ws://127.0.0.1:" + std::to_string(socket_port);
  return "default-src 'self'; img-src 'self' data: blob:; style-src 'self' 'unsafe-inline'; "
         "font-src 'self' data:; script-src 'self'; connect-src " +
         connect + "; frame-ancestors 'none'; base-uri 'none'; form-action 'none'";
}

std::string make_channel_token() {
  if (const char* fixed = std::getenv("QUORVEL_TOKEN"); fixed && *fixed) {
    if (std::string_view(fixed).size() < kShortestFixedToken) {
      throw std::runtime_error("QUORVEL_TOKEN must be at least " +
                               std::to_string(kShortestFixedToken) + " characters long");
    }
    return fixed;
  }
  std::array<unsigned char, 32> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw std::runtime_error("no secure random source for the channel token");
  }
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    hex.push_back(digits[b >> 4]);
    hex.push_back(digits[b & 0x0f]);
  }
  return hex;
}

CommandChannel::CommandChannel(const Dispatcher& dispatcher, FileSource files,
                               ChannelOptions options)
    : dispatcher_(dispatcher),
      files_(std::move(files)),
      options_(std::move(options)),
      server_(std::make_unique<httplib::Server>()) {
  // httplib owns the queue it is handed.
  server_->new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
  // httplib writes an answer's head and body separately; with Nagle's algorithm on, the body
  // waits for the client's delayed acknowledgement, some 40 ms on every command.
  server_->set_tcp_nodelay(true);
  // Stopping waits for every idle kept-alive connection to time out; a short wait keeps closing
  // the console quick, and reconnecting over loopback costs next to nothing.
  server_->set_keep_alive_timeout(1);
  // Bodies are checked against the cap before they are read; a larger one is refused unread.
  server_->set_payload_max_length(kMaxRequestBody);
  install_routes();
}

CommandChannel::~CommandChannel() {
  stop();
}

void CommandChannel::install_routes() {
  // Runs on the headers alone, before any body is read: a stranger's request costs a refusal,
  // never the reading of whatever it sends.
  server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    // A page on another origin that resolves its name to 127.0.0.1 still sends its own Host.
    const std::string expected = "127.0.0.1:" + std::to_string(port_);
    if (req.get_header_value("Host") != expected) {
      return refuse(res, 403, "forbidden host", "text/plain");
    }
    if (req.method != "GET" && req.method != "HEAD" &&
        !same_secret(req.get_header_value(std::string(kTokenHeader).c_str()), options_.token)) {
      return refuse(res, 403, R"({"ok":false,"error":"missing or wrong token"})",
                    "application/json");
    }
    if (declared_length(req) > kMaxRequestBody) {
      return refuse(res, 413, R"({"ok":false,"error":"request body too large"})",
                    "application/json");
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  server_->Post(R"(/invoke/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string command = httplib::detail::decode_url(req.matches[1].str(), false);
    log::debug("invoke " + command);
    Json args = Json::object();
    if (!req.body.empty()) {
      args = Json::parse(req.body, nullptr, false);
      if (args.is_discarded()) {
        answer_json(res, 200, Json{{"ok", false}, {"error", "arguments are not valid JSON"}});
        return;
      }
    }
    answer_json(res, 200, dispatcher_.dispatch(command, args).envelope());
  });

  // Where the page's command socket listens; the page asks once and then sends its commands there.
  server_->Get("/socket", [this](const httplib::Request& req, httplib::Response& res) {
    if (!same_secret(req.get_header_value(std::string(kTokenHeader).c_str()), options_.token)) {
      answer_json(res, 403, Json{{"ok", false}, {"error", "missing or wrong token"}});
      return;
    }
    answer_json(
        res, 200,
        options_.socket_port == 0 ? Json{{"port", nullptr}} : Json{{"port", options_.socket_port}});
  });

  server_->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string path = req.path == "/" ? "/index.html" : req.path;
    auto file = files_ ? files_(path) : std::nullopt;
    if (!file) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    if (file->content_type.starts_with("text/html")) {
      res.set_header("Content-Security-Policy", content_security_policy(options_.socket_port));
    }
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_content(std::move(file->body), file->content_type);
  });
}

void CommandChannel::start() {
  int bound = options_.port == 0
                  ? server_->bind_to_any_port("127.0.0.1")
                  : (server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1);
  if (bound <= 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1 port " + std::to_string(options_.port));
  }
  port_ = static_cast<std::uint16_t>(bound);
  thread_ = std::jthread([this] { server_->listen_after_bind(); });
  log::info("command channel on " + origin());
}

void CommandChannel::stop() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string CommandChannel::origin() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

std::string CommandChannel::console_url() const {
  return origin() + "/#token=" + options_.token;
}

}  // namespace quorvel
