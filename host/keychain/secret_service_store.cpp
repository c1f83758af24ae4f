#include <libsecret/secret.h>

#include <memory>
#include <string>
#include <utility>

#include "host/keychain/credential_store.hpp"

namespace quorvel {
namespace {

// The attribute names are those of `secret-tool`, so `secret-tool lookup service <name> account
// <account>` finds the console's items.
const SecretSchema* item_schema() {
  static const SecretSchema schema = [] {
    SecretSchema s{};
    s.name = "app.quorvel.desktop.Credential";
    s.flags = SECRET_SCHEMA_NONE;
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
    if (!g_utf8_validate_len(bytes, length, nullptr)) {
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
