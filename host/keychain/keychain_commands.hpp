#pragma once

#include <memory>
#include <string>

#include "host/core/command_registry.hpp"
#include "host/keychain/credential_store.hpp"

namespace quorvel {

// The store's service name of an item the interface calls `service`; the prefix keeps the
// console's items apart from other programs' items in the same store.
std::string keychain_item_service(const std::string& service);

// `keychain_set`, `keychain_get` and `keychain_delete`, inline, over `store` (the Secret Service
// unless a test gives another).
void register_keychain_commands(CommandRegistry& registry, std::shared_ptr<CredentialStore> store =
                                                               make_secret_service_store());

}  // namespace quorvel
