#pragma once

#include <string>

namespace quorvel {

struct WindowSettings {
  std::string title = "Quorvel";
  int width = 1280;
  int height = 800;
  int min_width = 1024;
  int min_height = 720;
};

// Opens the main window on `url` and runs the GTK event loop until the window is closed.
// Returns false (after logging why) when no display can be opened.
bool run_main_window(const std::string& url, const WindowSettings& settings = {});

// Asks the event loop of run_main_window to end (from any thread); run_main_window then returns.
void quit_main_window();

}  // namespace quorvel
