#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace quorvel {

// Saves every download of `view`'s web context: through the system's save dialog, proposing the
// page's file name in the user's download folder, or, when QUORVEL_DOWNLOAD_DIR names a folder
// (tests), straight into that folder without asking.
void install_download_handling(WebKitWebView* view, GtkWindow* parent);

}  // namespace quorvel
