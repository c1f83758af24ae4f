/*
 * Works out where the state database lives and creates its folder. default_state_file derives the
 * path from XDG_DATA_HOME or the home folder. ensure_private_folder walks the path from its first
 * part down, making each missing level with owner-only permissions.
 */
#include "host/store/store_location.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/core/command_error.hpp"

namespace quorvel::store {
namespace {

std::optional<std::filesystem::path> home_folder() {
  // A non-empty HOME wins. Otherwise the password entry of the real user id is used.
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home);
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir) {
    return std::filesystem::path(user->pw_dir);
  }
  return std::nullopt;
}

[[noreturn]] void folder_failure(const std::filesystem::path& folder, int error) {
  throw BridgeError(BridgeErrorKind::Internal,
                    "store: create folder " + folder.string() + ": " + std::strerror(error));
}

}  // namespace

std::optional<std::filesystem::path> default_state_file() {
  std::filesystem::path data_home;
  // Only an absolute value counts. For example, "data" falls back to ~/.local/share, while "/x"
  // gives /x/quorvel/state.db.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    data_home = xdg;
  } else if (auto home = home_folder()) {
    data_home = *home / ".local" / "share";
  } else {
    return std::nullopt;
  }
  return data_home / "quorvel" / "state.db";
}

void ensure_private_folder(const std::filesystem::path& folder) {
  std::filesystem::path partial;
  // For /home/u/.local/share/quorvel, mkdir is tried on "/", "/home" and so on down. Levels that
  // already exist keep their own mode; only new ones get 0700.
  for (const auto& part : folder) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) == 0) continue;
    // errno is saved before stat, which may overwrite it.
    const int error = errno;
    struct stat info {};
    if (error == EEXIST && ::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    // Something that exists but is not a directory is reported as ENOTDIR instead of EEXIST.
    folder_failure(partial, error == EEXIST ? ENOTDIR : error);
  }
}

}  // namespace quorvel::store
