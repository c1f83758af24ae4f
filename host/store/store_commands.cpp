/*
 * Lazily opens one StateStore and exposes it through the store_* commands. StoreService::store()
 * creates the folder and opens the database on first use under mutex_. After that it hands out the
 * same instance. register_store_commands checks each command's arguments when the command is
 * parsed and returns a task that reaches the database through store(). Tasks that change data then
 * pass the key to changed(). The listener sits behind its own mutex, apart from the one that
 * guards opening.
 */
#include "host/store/store_commands.hpp"

#include "host/core/command_error.hpp"
#include "host/store/store_location.hpp"

namespace quorvel::store {

StoreService::StoreService(std::optional<std::filesystem::path> file, StoreOptions options)
    : file_(std::move(file)), options_(options) {}

// The lock covers the whole open, so threads that first use the store at the same time open the
// database once. store_ is not reset after it is set, so the returned reference stays usable once
// the lock is released.
StateStore& StoreService::store() {
  std::lock_guard lock(mutex_);
  if (store_) return *store_;
  // Both a missing path and an empty one mean there is nowhere to keep state, and every call fails
  // here.
  if (!file_ || file_->empty()) {
    throw BridgeError(BridgeErrorKind::Internal, "store: no home folder to keep the state in");
  }
  // The folder is made first because StateStore needs its folder to exist already.
  ensure_private_folder(file_->parent_path());
  // If the constructor throws, store_ stays empty, so the next call tries to open the database
  // again.
  store_ = std::make_unique<StateStore>(*file_, options_);
  return *store_;
}

void StoreService::on_change(ChangeListener listener) {
  std::lock_guard lock(listener_mutex_);
  listener_ = std::move(listener);
}

void StoreService::changed(const std::string& key) {
  // Held while the listener runs, so that a listener being removed is never called afterwards.
  std::lock_guard lock(listener_mutex_);
  if (listener_) listener_(key);
}

namespace {

// Returns 0 when no cap was given. A given cap must lie in 1..kMaxStoreCap: 0 and 10001 are
// rejected through args.fail, and 50 comes back as 50.
std::size_t cap_argument(const Args& args, std::optional<std::size_t> cap) {
  if (cap && (*cap == 0 || *cap > kMaxStoreCap)) {
    args.fail("cap", "must be between 1 and " + std::to_string(kMaxStoreCap));
  }
  return cap.value_or(0);
}

}  // namespace

// A function-local static, so it is built on the first call only. If default_state_file finds no
// home, every store() call throws.
StoreService& shared_service() {
  static StoreService service(default_state_file());
  return service;
}

void register_store_commands(CommandRegistry& registry, StoreService& service) {
  // Arguments are read here, when the command is parsed. The task keeps copies of them and a
  // reference to service, so service must outlive the registered commands.
  registry.add("store_get", RunMode::Task, [&service](const Args& args) -> Invocation {
    auto key = args.required<std::string>("key");
    return [&service, key] {
      auto value = service.store().get(key);
      // A missing key answers JSON null, which is distinct from a stored empty string.
      return value ? Json(*value) : Json(nullptr);
    };
  });

  registry.add("store_set", RunMode::Task, [&service](const Args& args) -> Invocation {
    auto key = args.required<std::string>("key");
    auto value = args.required<std::string>("value");
    return [&service, key, value] {
      service.store().set(key, value);
      // The change is announced only after set returns. If set throws, no listener hears of it.
      service.changed(key);
      return Json(nullptr);
    };
  });

  registry.add("store_remove", RunMode::Task, [&service](const Args& args) -> Invocation {
    auto key = args.required<std::string>("key");
    return [&service, key] {
      // Removing a key that did not exist changes nothing and is not announced.
      if (service.store().remove(key)) service.changed(key);
      return Json(nullptr);
    };
  });

  registry.add("store_append", RunMode::Task, [&service](const Args& args) -> Invocation {
    auto key = args.required<std::string>("key");
    auto value = args.required<Json>("value");
    const std::size_t cap = cap_argument(args, args.required<std::size_t>("cap"));
    return [&service, key, value = std::move(value), cap] {
      service.store().append(key, value, cap);
      service.changed(key);
      return Json(nullptr);
    };
  });

  // `value` must be given: null deletes the field, so a forgotten value must not delete it.
  registry.add("store_merge", RunMode::Task, [&service](const Args& args) -> Invocation {
    auto key = args.required<std::string>("key");
    auto field = args.required<std::string>("field");
    // The raw object is searched directly so that a missing value can be told apart from an
    // explicit null.
    const auto given = args.raw().find("value");
    if (given == args.raw().end()) args.fail("value", "is missing");
    if (!given->is_null() && !given->is_string()) args.fail("value", "must be a string or null");
    std::optional<std::string> value;
    // A null leaves value empty, which tells merge to delete the field.
    if (given->is_string()) value = given->get<std::string>();
    const auto cap_given = args.optional<std::size_t>("cap");
    std::optional<std::size_t> cap;
    // Without a cap the optional stays empty and merge trims nothing. The 0 that cap_argument
    // returns for "none" is never passed on.
    if (cap_given) cap = cap_argument(args, cap_given);
    return [&service, key, field, value, cap] {
      service.store().merge(key, field, value, cap);
      service.changed(key);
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
