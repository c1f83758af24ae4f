#include "host/window/downloads.hpp"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/core/log.hpp"
#include "host/window/window_rules.hpp"

namespace quorvel {
namespace {

struct Chooser {
  WebKitDownload* download;  // held until the person has answered
};

void set_destination_path(WebKitDownload* download, const std::string& path) {
  // The 4.1 API names the destination by URI; a bare path is refused as a relative one.
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (!uri) {
    log::error("cannot save a download: the path cannot be written as an address");
    webkit_download_cancel(download);
    return;
  }
  webkit_download_set_destination(download, uri);
  g_free(uri);
}

void on_chooser_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto* chooser = static_cast<Chooser*>(data);
  if (response == GTK_RESPONSE_ACCEPT) {
    gchar* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
    if (path) {
      // The dialog has already asked before replacing an existing file.
      webkit_download_set_allow_overwrite(chooser->download, TRUE);
      set_destination_path(chooser->download, path);
      g_free(path);
    } else {
      webkit_download_cancel(chooser->download);
    }
  } else {
    webkit_download_cancel(chooser->download);
  }
  g_object_unref(chooser->download);
  delete chooser;
  g_object_unref(dialog);
}

gboolean on_decide_destination(WebKitDownload* download, const gchar* suggested, gpointer parent) {
  const std::string name = download_file_name(suggested ? suggested : "");
  if (const char* folder = std::getenv("QUORVEL_DOWNLOAD_DIR"); folder && *folder) {
    webkit_download_set_allow_overwrite(download, TRUE);
    set_destination_path(download, (std::filesystem::path(folder) / name).string());
    return TRUE;
  }
  // The dialog's title is the file's own name, which reads the same in every language; its
  // buttons are the toolkit's, in the system's language.
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      name.c_str(), GTK_WINDOW(parent), GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  auto* chooser_widget = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser_widget, TRUE);
  if (const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) {
    gtk_file_chooser_set_current_folder(chooser_widget, downloads);
  }
  gtk_file_chooser_set_current_name(chooser_widget, name.c_str());
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  g_signal_connect(dialog, "response", G_CALLBACK(on_chooser_response),
                   new Chooser{WEBKIT_DOWNLOAD(g_object_ref(download))});
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
  // Answered later, from the dialog: the download waits until then.
  return TRUE;
}

constexpr const char* kFailedMark = "quorvel-download-failed";

void on_download_finished(WebKitDownload* download, gpointer) {
  if (g_object_get_data(G_OBJECT(download), kFailedMark)) return;
  const gchar* destination = webkit_download_get_destination(download);
  log::info(std::string("download saved: ") + (destination ? destination : "?"));
}

void on_download_failed(WebKitDownload* download, GError* error, gpointer) {
  g_object_set_data(G_OBJECT(download), kFailedMark, GINT_TO_POINTER(1));
  // A cancelled save dialog also ends here; that is the person's choice, not a fault.
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) {
    log::info("download cancelled");
    return;
  }
  log::error(std::string("download failed: ") + (error ? error->message : "?"));
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer parent) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), parent);
  // "finished" follows "failed" too; only a download without a failure is reported as saved.
  g_signal_connect(download, "failed", G_CALLBACK(on_download_failed), nullptr);
  g_signal_connect(download, "finished", G_CALLBACK(on_download_finished), nullptr);
}

}  // namespace

void install_download_handling(WebKitWebView* view, GtkWindow* parent) {
  g_signal_connect(webkit_web_view_get_context(view), "download-started",
                   G_CALLBACK(on_download_started), parent);
}

}  // namespace quorvel
