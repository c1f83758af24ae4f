/*
 * Runs a JavaScript file named by an environment variable once the page's first load has finished,
 * and answers the page's snapshot messages by writing PNG files. install_test_hook reads the
 * script, stores a Hook on the view under "quorvel-test" with a destroy function so the view frees
 * it, registers the "quorvelTestSnapshot" reply handler and watches load-changed. A snapshot
 * request finds the Hook through the view, starts an asynchronous snapshot and carries the target
 * path and a reply reference in a PendingSnapshot. on_snapshot_taken answers true or false and
 * frees that PendingSnapshot.
 */
#include "host/window/test_hook.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/core/log.hpp"
#include "host/window/window_rules.hpp"

namespace quorvel {
namespace {

// Shared by the load handler and the snapshot handler; `ran` keeps the script to the first
// finished load, so reloads do not run it again.
struct Hook {
  std::string script;
  std::string snapshot_dir;
  bool ran = false;
};

// Lives from the request until the snapshot callback and holds its own reply reference, so the
// page's promise stays open until then.
struct PendingSnapshot {
  std::string path;
  WebKitScriptMessageReply* reply;
};

// Resolves the page's awaited promise with a JavaScript boolean made in a new context.
void answer(WebKitScriptMessageReply* reply, bool ok) {
  JSCContext* context = jsc_context_new();
  JSCValue* value = jsc_value_new_boolean(context, ok);
  webkit_script_message_reply_return_value(reply, value);
  g_object_unref(value);
  g_object_unref(context);
}

void on_snapshot_taken(GObject* source, GAsyncResult* result, gpointer data) {
  auto* pending = static_cast<PendingSnapshot*>(data);
  GError* error = nullptr;
  cairo_surface_t* surface =
      webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
  bool ok = false;
  if (surface) {
    // `ok` is true only when the PNG reached the disk; a failed write answers false without a log
    // line.
    ok = cairo_surface_write_to_png(surface, pending->path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
  } else {
    log::error(std::string("test snapshot failed: ") + (error ? error->message : "?"));
    g_clear_error(&error);
  }
  answer(pending->reply, ok);
  // Releases the reference taken with the request, after the answer has been sent.
  webkit_script_message_reply_unref(pending->reply);
  delete pending;
}

gboolean on_snapshot_request(WebKitUserContentManager*, JSCValue* value,
                             WebKitScriptMessageReply* reply, gpointer data) {
  auto* view = static_cast<WebKitWebView*>(data);
  // The handler's user data is the view, so the Hook is fetched from the view's data.
  const auto* hook = static_cast<const Hook*>(g_object_get_data(G_OBJECT(view), "quorvel-test"));
  gchar* text = jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
  // Folder parts and control characters are dropped, so "a/b" is written as "b.png" inside the
  // snapshot folder; a non-string message becomes "download.png".
  const std::string name = download_file_name(text ? text : "");
  g_free(text);
  // An unset or empty snapshot folder answers false at once; TRUE still tells WebKit the reply was
  // taken care of.
  if (!hook || hook->snapshot_dir.empty()) {
    answer(reply, false);
    return TRUE;
  }
  auto* pending =
      new PendingSnapshot{(std::filesystem::path(hook->snapshot_dir) / (name + ".png")).string(),
                          webkit_script_message_reply_ref(reply)};
  webkit_web_view_get_snapshot(view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
                               nullptr, on_snapshot_taken, pending);
  return TRUE;
}

void on_script_done(GObject* source, GAsyncResult* result, gpointer) {
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
  // Errors are only logged; the script's own result value is discarded.
  if (error) {
    log::error(std::string("test script failed: ") + error->message);
    g_error_free(error);
  }
  if (value) g_object_unref(value);
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* hook = static_cast<Hook*>(data);
  if (event != WEBKIT_LOAD_FINISHED || hook->ran) return;
  hook->ran = true;
  webkit_web_view_evaluate_javascript(view, hook->script.c_str(),
                                      static_cast<gssize>(hook->script.size()), nullptr,
                                      "quorvel-test-script.js", nullptr, on_script_done, nullptr);
}

}  // namespace

void install_test_hook(WebKitWebView* view, WebKitUserContentManager* content) {
  const char* script_path = std::getenv("QUORVEL_TEST_SCRIPT");
  if (!script_path || !*script_path) return;
  std::ifstream in(script_path, std::ios::binary);
  if (!in) {
    log::error("QUORVEL_TEST_SCRIPT cannot be read");
    return;
  }
  // The whole file is read byte for byte into the script; the snapshot folder stays empty unless
  // set next.
  auto* hook = new Hook{{std::istreambuf_iterator<char>(in), {}}, {}, false};
  if (const char* dir = std::getenv("QUORVEL_TEST_SNAPSHOT_DIR")) hook->snapshot_dir = dir;
  g_object_set_data_full(G_OBJECT(view), "quorvel-test", hook,
                         [](gpointer data) { delete static_cast<Hook*>(data); });
  log::warn("test script enabled (QUORVEL_TEST_SCRIPT)");

  webkit_settings_set_enable_write_console_messages_to_stdout(webkit_web_view_get_settings(view),
                                                              TRUE);
  // The name after "::" must match the handler name registered below, or the signal never reaches
  // on_snapshot_request.
  g_signal_connect(content, "script-message-with-reply-received::quorvelTestSnapshot",
                   G_CALLBACK(on_snapshot_request), view);
  webkit_user_content_manager_register_script_message_handler_with_reply(
      content, "quorvelTestSnapshot", nullptr);
  // The raw Hook pointer stays valid because the view owns it through its data and frees it only
  // when the view goes.
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), hook);
}

}  // namespace quorvel
