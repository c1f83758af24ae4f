#include "host/store/store_commands.hpp"

#include "host/core/command_error.hpp"
#include "host/store/store_location.hpp"

namespace quorvel::store {

StoreService::StoreService(std::optional<std::filesystem::path> file, StoreOptions options)
    : file_(std::move(file)), options_(options) {}

StateStore& StoreService::store() {
  std::lock_guard lock(mutex_);
  if (store_) return *store_;
  if (!file_ || file_->empty()) {
    throw BridgeError(BridgeErrorKind::Internal, "store: no home folder to keep the state in");
  }
  ensure_private_folder(file_->parent_path());
  store_ = std::make_unique<StateStore>(*file_, options_);
  return *store_;
}

StoreService& shared_service() {
  static StoreService service(default_state_file());
  return service;
}

void register_store_commands(CommandRegistry& registry, StoreService& service) {
  registry.add("store_get", RunMode::Task, [&service](const Args& args) -> Invocation {
    auto key = args.required<std::string>("key");
    return [&service, key] {
      auto value = service.store().get(key);
      return value ? Json(*value) : Json(nullptr);
    };
  });

  registry.add("store_set", RunMode::Task, [&service](const Args& args) -> Invocation {
    auto key = args.required<std::string>("key");
    auto value = args.required<std::string>("value");
    return [&service, key, value] {
      service.store().set(key, value);
      return Json(nullptr);
    };
  });

  registry.add("store_remove", RunMode::Task, [&service](const Args& args) -> Invocation {
    auto key = args.required<std::string>("key");
    return [&service, key] {
      service.store().remove(key);
      return Json(nullptr);
    };
  });

  registry.add("store_keys", RunMode::Task, [&service](const Args&) -> Invocation {
    return [&service] {
      Json keys = Json::array();
      for (auto& key : service.store().keys()) keys.push_back(std::move(key));
      return keys;
    };
  });

  registry.add("store_entries", RunMode::Task, [&service](const Args&) -> Invocation {
    return [&service] {
      Json entries = Json::object();
      for (auto& [key, value] : service.store().entries()) entries[key] = std::move(value);
      return entries;
    };
  });
}

}  // namespace quorvel::store
