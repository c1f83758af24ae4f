/*
 * Registers three inline keychain commands over one shared store. Each handler reads service and
 * account from the arguments when the command is parsed. It returns an invocation that later calls
 * with_item. with_item rejects an empty name, adds the prefix to the service, and turns store
 * failures into Keychain errors.
 */
#include "host/keychain/keychain_commands.hpp"

#include "host/core/command_error.hpp"

namespace quorvel {
namespace {

struct ItemAddress {
  std::string service;
  std::string account;
};

ItemAddress address_from(const Args& args) {
  return {args.required<std::string>("service"), args.required<std::string>("account")};
}

// Checks the address before the store is touched, then runs `job` with the store's item names;
// store failures become Keychain errors carrying the store's description.
template <class Job>
Json with_item(const ItemAddress& address, Job&& job) {
  // The check for empty names runs when the invocation runs, not while the arguments are parsed.
  if (address.service.empty() || address.account.empty()) {
    throw BridgeError(BridgeErrorKind::InvalidRequest, "service and account required");
  }
  try {
    // Only the service gets the prefix; the account reaches the store unchanged.
    return job(keychain_item_service(address.service), address.account);
  } catch (const CredentialStoreError& e) {
    throw BridgeError(BridgeErrorKind::Keychain, e.what());
  }
}

}  // namespace

std::string keychain_item_service(const std::string& service) {
  // For example, "router" becomes "app.quorvel.desktop.router".
  return "app.quorvel.desktop." + service;
}

void register_keychain_commands(CommandRegistry& registry, std::shared_ptr<CredentialStore> store) {
  registry.add("keychain_set", RunMode::Inline, [store](const Args& args) -> Invocation {
    auto address = address_from(args);
    auto secret = args.required<std::string>("secret");
    // The address and secret are moved into the invocation, so it keeps its own copies after the
    // arguments are gone.
    return [store, address = std::move(address), secret = std::move(secret)] {
      return with_item(address, [&](const std::string& service, const std::string& account) {
        store->save(service, account, secret);
        return Json(nullptr);
      });
    };
  });

  registry.add("keychain_get", RunMode::Inline, [store](const Args& args) -> Invocation {
    return [store, address = address_from(args)] {
      return with_item(address, [&](const std::string& service, const std::string& account) {
        auto secret = store->read(service, account);
        // A missing item answers null rather than failing.
        return secret ? Json(std::move(*secret)) : Json(nullptr);
      });
    };
  });

  registry.add("keychain_delete", RunMode::Inline, [store](const Args& args) -> Invocation {
    return [store, address = address_from(args)] {
      return with_item(address, [&](const std::string& service, const std::string& account) {
        // Answers true when an item was removed and false when none existed.
        return Json(store->remove(service, account));
      });
    };
  });
}

}  // namespace quorvel
