#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace quorvel {

// A failure of the store itself; what() is the store's own description.
class CredentialStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Generic password items addressed by a service name and an account name. Implementations throw
// CredentialStoreError for every failure that is not "no such item".
class CredentialStore {
 public:
  virtual ~CredentialStore() = default;

  // Creates the item, or replaces the secret of the existing one.
  virtual void save(const std::string& service, const std::string& account,
                    const std::string& secret) = 0;
  // Nothing when no such item exists.
  virtual std::optional<std::string> read(const std::string& service,
                                          const std::string& account) = 0;
  // False when no such item existed.
  virtual bool remove(const std::string& service, const std::string& account) = 0;
};

// The desktop's Secret Service (GNOME Keyring, KWallet) over the session bus.
std::shared_ptr<CredentialStore> make_secret_service_store();

}  // namespace quorvel
