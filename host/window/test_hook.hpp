#pragma once

#include <webkit2/webkit2.h>

namespace quorvel {

// Test-only, off unless QUORVEL_TEST_SCRIPT names a JavaScript file. Then the window runs that
// file in its page once the first load has finished, writes the page's console messages to
// standard output, and lets the script take pictures of the window:
//   await window.webkit.messageHandlers.quorvelTestSnapshot.postMessage("name")
// writes name.png into QUORVEL_TEST_SNAPSHOT_DIR and resolves to true once it is on disk.
// No person's window has these variables set; nothing of this runs for them.
void install_test_hook(WebKitWebView* view, WebKitUserContentManager* content);

}  // namespace quorvel
