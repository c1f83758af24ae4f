#pragma once

#include <filesystem>
#include <optional>

namespace quorvel::store {

// $XDG_DATA_HOME/quorvel/state.db, with ~/.local/share standing in when the variable is unset or
// not an absolute path. Empty when the user has no home folder at all.
std::optional<std::filesystem::path> default_state_file();

// Creates `folder` and any missing parent with mode 0700 (the folder holds the user's state).
// Throws BridgeError (Internal) naming the folder that could not be made.
void ensure_private_folder(const std::filesystem::path& folder);

}  // namespace quorvel::store
