// The baseline of the window bench: the least a WebKitGTK window costs. One top-level window with
// one web view showing a page with a single word, and nothing else: no command channel, no
// embedded files, no scripts of the console's. With the same QUORVEL_TEST_SCRIPT hook as the
// console's window (the page's console on standard output, the script run once the page has
// loaded), so both are measured the same way.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string script_text() {
  const char* path = std::getenv("QUORVEL_TEST_SCRIPT");
  if (!path) return {};
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) != "--show") {
    std::puts("window_blank: the baseline that bench/window/start_memory.mjs starts (--show)");
    return 0;
  }
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "window_blank: no display\n");
    return 1;
  }
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  static std::string script = script_text();
  if (!script.empty()) {
    webkit_settings_set_enable_write_console_messages_to_stdout(
        webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)), TRUE);
    g_signal_connect(view, "load-changed",
                     G_CALLBACK(+[](WebKitWebView* web_view, WebKitLoadEvent event, gpointer) {
                       static bool ran = false;
                       if (event != WEBKIT_LOAD_FINISHED || ran) return;
                       ran = true;
                       webkit_web_view_evaluate_javascript(web_view, script.c_str(), -1, nullptr,
                                                           nullptr, nullptr, nullptr, nullptr);
                     }),
                     nullptr);
  }
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<!doctype html><p>Blank</p>", nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
