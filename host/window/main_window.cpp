#include "host/window/main_window.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "host/core/log.hpp"
#include "host/shell/shell_services.hpp"
#include "link_handling_script.hpp"

namespace quorvel {
namespace {

// The console never navigates its own window away: links elsewhere go to the system browser
// through the shell script, and anything that still tries is stopped here.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer console_origin) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  auto* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const auto* origin = static_cast<const std::string*>(console_origin);
  if (uri && std::string_view(uri).starts_with(*origin)) return FALSE;
  log::warn("blocked navigation away from the console");
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// The link-handling script's message: an address to open in the system's own programs. It is
// checked again here, as any script in the page could send one.
void on_open_link(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_string(value)) return;
  gchar* text = jsc_value_to_string(value);
  const std::string url(text ? text : "");
  g_free(text);
  if (!is_openable_url(url)) {
    log::warn("refused to open a link that is not http, https, mailto or tel");
    return;
  }
  try {
    open_externally(url);
  } catch (const std::exception& e) {
    log::error(std::string("opening a link failed: ") + e.what());
  }
}

void install_link_handling(WebKitUserContentManager* manager) {
  WebKitUserScript* script =
      webkit_user_script_new(kLinkHandlingScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
  g_signal_connect(manager, "script-message-received::quorvelOpenLink", G_CALLBACK(on_open_link),
                   nullptr);
  webkit_user_content_manager_register_script_message_handler(manager, "quorvelOpenLink");
}

std::string origin_of(const std::string& url) {
  const auto scheme_end = url.find("://");
  const auto path_start = url.find('/', scheme_end == std::string::npos ? 0 : scheme_end + 3);
  return path_start == std::string::npos ? url : url.substr(0, path_start + 1);
}

}  // namespace

bool run_main_window(const std::string& url, const WindowSettings& settings) {
  if (!gtk_init_check(nullptr, nullptr)) {
    log::error("cannot open a display for the main window (use --serve without one)");
    return false;
  }

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), settings.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), settings.width, settings.height);
  GdkGeometry hints{};
  hints.min_width = settings.min_width;
  hints.min_height = settings.min_height;
  gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_widget_set_name(window, "main");

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  install_link_handling(content);
  GtkWidget* view = webkit_web_view_new_with_user_content_manager(content);
  g_object_unref(content);
  gtk_container_add(GTK_CONTAINER(window), view);

  static std::string console_origin;
  console_origin = origin_of(url);
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), &console_origin);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), url.c_str());
  gtk_widget_show_all(window);
  gtk_main();
  return true;
}

void quit_main_window() {
  // GTK belongs to its own thread; the quit is queued there.
  g_idle_add(
      [](gpointer) -> gboolean {
        if (gtk_main_level() > 0) gtk_main_quit();
        return G_SOURCE_REMOVE;
      },
      nullptr);
}

}  // namespace quorvel
