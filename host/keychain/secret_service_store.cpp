#include <libsecret/secret.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "host/keychain/credential_store.hpp"

namespace quorvel {
namespace {

// An item is addressed by its service and account attributes alone, the names `secret-tool` uses:
// `secret-tool lookup service <name> account <account>` finds the console's items, and an item
// stored that way is the console's item. No schema-name attribute is added or matched.
const SecretSchema* item_schema() {
  static const SecretSchema schema = [] {
    SecretSchema s{};
    s.name = "app.quorvel.desktop.Credential";
    s.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
    s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
    s.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &schema;
}

constexpr const char* kTextContentType = "text/plain";

struct ValueDeleter {
  void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using ValuePtr = std::unique_ptr<SecretValue, ValueDeleter>;

// Receives a GError from a call and throws it as the store's failure.
class ErrorSlot {
 public:
  ErrorSlot() = default;
  ErrorSlot(const ErrorSlot&) = delete;
  ErrorSlot& operator=(const ErrorSlot&) = delete;
  GError** out() { return &raw_; }
  void throw_if_set() {
    if (raw_ == nullptr) return;
    const std::string description = raw_->message ? raw_->message : "unknown store error";
    g_error_free(std::exchange(raw_, nullptr));
    throw CredentialStoreError(description);
  }
  ~ErrorSlot() {
    if (raw_) g_error_free(raw_);
  }

 private:
  GError* raw_ = nullptr;
};

// GLib refuses NUL bytes in UTF-8 text, but a JSON string may hold U+0000, so each stretch between
// NULs is checked on its own.
bool is_utf8(std::string_view bytes) {
  while (true) {
    const auto nul = bytes.find('\0');
    const auto stretch = bytes.substr(0, nul);
    if (!g_utf8_validate_len(stretch.data(), stretch.size(), nullptr)) return false;
    if (nul == std::string_view::npos) return true;
    bytes.remove_prefix(nul + 1);
  }
}

class SecretServiceStore final : public CredentialStore {
 public:
  void save(const std::string& service, const std::string& account,
            const std::string& secret) override {
    // Stored as bytes with their length: a secret may hold any character, NUL included.
    ValuePtr value(
        secret_value_new(secret.data(), static_cast<gssize>(secret.size()), kTextContentType));
    const std::string label = service + " (" + account + ")";
    ErrorSlot error;
    secret_password_store_binary_sync(item_schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                      value.get(), nullptr, error.out(), "service", service.c_str(),
                                      "account", account.c_str(), nullptr);
    error.throw_if_set();
  }

  std::optional<std::string> read(const std::string& service, const std::string& account) override {
    ErrorSlot error;
    ValuePtr value(secret_password_lookup_binary_sync(item_schema(), nullptr, error.out(),
                                                      "service", service.c_str(), "account",
                                                      account.c_str(), nullptr));
    error.throw_if_set();
    if (!value) return std::nullopt;
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    if (!is_utf8(std::string_view(bytes, length))) {
      throw CredentialStoreError("the stored secret is not valid UTF-8");
    }
    return std::string(bytes, length);
  }

  bool remove(const std::string& service, const std::string& account) override {
    ErrorSlot error;
    const gboolean removed =
        secret_password_clear_sync(item_schema(), nullptr, error.out(), "service", service.c_str(),
                                   "account", account.c_str(), nullptr);
    error.throw_if_set();
    return removed;
  }
};

}  // namespace

std::shared_ptr<CredentialStore> make_secret_service_store() {
  return std::make_shared<SecretServiceStore>();
}

}  // namespace quorvel
