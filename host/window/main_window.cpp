#include "host/window/main_window.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "host/core/log.hpp"
#include "host/shell/shell_services.hpp"
#include "host/window/downloads.hpp"
#include "host/window/test_hook.hpp"
#include "host/window/window_rules.hpp"
#include "link_handling_script.hpp"

namespace quorvel {
namespace {

void open_outside(const std::string& url) {
  try {
    open_externally(url);
  } catch (const std::exception& e) {
    log::error(std::string("opening a link failed: ") + e.what());
  }
}

// Carries out the verdict on one navigation; true when the navigation itself must not go ahead.
bool apply_verdict(WebKitNavigationAction* action, bool new_window, const std::string& origin,
                   WebKitPolicyDecision* decision) {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string address = uri ? uri : "";
  const NavigationRequest request{address, new_window,
                                  webkit_navigation_action_is_user_gesture(action) != FALSE};
  switch (judge_navigation(request, origin)) {
    case NavigationVerdict::Stay:
      return false;
    case NavigationVerdict::Download:
      if (decision) webkit_policy_decision_download(decision);
      return true;
    case NavigationVerdict::OpenOutside:
      log::debug(new_window ? "a new window's address opens outside" : "a link opens outside");
      open_outside(address);
      break;
    case NavigationVerdict::Refuse:
      log::warn(new_window ? "refused to open a second window"
                           : "blocked navigation away from the console");
      break;
  }
  if (decision) webkit_policy_decision_ignore(decision);
  return true;
}

bool is_attachment(WebKitURIResponse* response) {
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  if (!headers) return false;
  const char* disposition = soup_message_headers_get_one(headers, "Content-Disposition");
  return disposition && g_ascii_strncasecmp(disposition, "attachment", 10) == 0;
}

// The console's window only ever shows the console: its own pages load, files the page hands
// over are saved, links elsewhere go to the system's programs and nothing opens a second window.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer console_origin) {
  const auto& origin = *static_cast<const std::string*>(console_origin);
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: {
      auto* action = webkit_navigation_policy_decision_get_navigation_action(
          WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      return apply_verdict(action, type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION, origin,
                           decision)
                 ? TRUE
                 : FALSE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
      auto* response_decision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
      WebKitURIResponse* response = webkit_response_policy_decision_get_response(response_decision);
      if (is_attachment(response) ||
          !webkit_response_policy_decision_is_mime_type_supported(response_decision)) {
        webkit_policy_decision_download(decision);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

// A request for a new web view that got past the policy above still never gets one.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer console_origin) {
  apply_verdict(action, true, *static_cast<const std::string*>(console_origin), nullptr);
  return nullptr;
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
  log::debug("the page's link opens outside");
  open_outside(url);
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

  // One page that never navigates, its files served from memory by the Host: WebKit's page and
  // resource caches would only hold copies of what is already here.
  webkit_web_context_set_cache_model(webkit_web_context_get_default(),
                                     WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  install_link_handling(content);
  GtkWidget* view = webkit_web_view_new_with_user_content_manager(content);
  // The console draws flat panels and text; painting them directly costs the web process about
  // 100 MiB less than a compositing GL context and its layers, and starts no slower (see
  // bench/window). It also keeps the window drawing where the graphics driver cannot do GL.
  webkit_settings_set_hardware_acceleration_policy(
      webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)),
      WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  gtk_container_add(GTK_CONTAINER(window), view);

  static std::string console_origin;
  console_origin = origin_of(url);
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), &console_origin);
  g_signal_connect(view, "create", G_CALLBACK(on_create), &console_origin);
  install_download_handling(WEBKIT_WEB_VIEW(view), GTK_WINDOW(window));
  install_test_hook(WEBKIT_WEB_VIEW(view), content);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  g_object_unref(content);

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
