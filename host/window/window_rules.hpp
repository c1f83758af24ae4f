#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// What the main window does with a navigation that the page (or a click in it) starts.
enum class NavigationVerdict {
  Stay,         // the console's own pages: load in the window
  Download,     // data: and blob: addresses: the page hands over a file it made (Save PNG, export)
  OpenOutside,  // http, https, mailto, tel: the system's own programs
  Refuse,       // anything else, and anything that would open a second console window
};

struct NavigationRequest {
  std::string_view uri;
  bool new_window = false;    // target=_blank, window.open
  bool user_gesture = false;  // started by a click or a key, not by a script on its own
};

// `console_origin` is "http://127.0.0.1:PORT/" (with its slash), as origin_of gives it.
NavigationVerdict judge_navigation(const NavigationRequest& request,
                                   std::string_view console_origin);

// "scheme://host:port/" of an address, or the address itself when it has no path.
std::string origin_of(const std::string& url);

// The file name that a download is saved under: the page's suggestion without any folder part,
// control characters or leading dots, so a suggestion can never leave the chosen folder or hide
// the file; "download" when nothing is left.
std::string download_file_name(std::string_view suggested);

}  // namespace quorvel
