import { useEffect, useId, useMemo, useRef, useState, type MouseEvent } from "react";

import { useLanguage } from "../../i18n";
import { errorMessage, useDialogFocus, useEscapeKey, useNotices } from "../../kit";
import type { WifiNetwork } from "../../router";
import { useCopy } from "../useCopy";
import { QR_SIZE_PX, qrFileName, renderWifiQr, wifiQrPayload } from "../wifiQr";
import { SEPARATOR, bandLabel } from "../wifiRules";

export interface QrDialogProps {
  network: WifiNetwork;
  onClose: () => void;
}

type Picture = { state: "rendering" } | { state: "ready"; url: string } | { state: "failed"; message: string };

function savePicture(url: string, fileName: string): void {
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  document.body.appendChild(link);
  link.click();
  link.remove();
}

/** The join code of one network. Escape, "✕" or a press beside the dialog closes it. */
export function QrDialog({ network, onClose }: QrDialogProps) {
  const { t, tIsolated } = useLanguage();
  const copy = useCopy();
  const { show } = useNotices();
  const titleId = useId();
  const dialogRef = useRef<HTMLDivElement>(null);
  const payload = useMemo(() => wifiQrPayload(network), [network]);
  const [picture, setPicture] = useState<Picture>({ state: "rendering" });

  useEffect(() => {
    let current = true;
    setPicture({ state: "rendering" });
    renderWifiQr(payload).then(
      (url) => current && setPicture({ state: "ready", url }),
      (e: unknown) => current && setPicture({ state: "failed", message: errorMessage(e) }),
    );
    return () => {
      current = false;
    };
  }, [payload]);

  useEscapeKey(onClose);
  // Its body holds no field, so the dialog itself takes the focus.
  useDialogFocus(dialogRef);

  const onBackdrop = (event: MouseEvent<HTMLDivElement>) => {
    if (event.target === event.currentTarget) onClose();
  };

  const subline = [bandLabel(network.band), network.security].filter(Boolean).join(SEPARATOR);
  const title = network.ssid;

  return (
    <div className="kit-dialog-backdrop" data-testid="wifi-qr-backdrop" onClick={onBackdrop}>
      <div
        ref={dialogRef}
        className="kit-dialog wifi-qr-dialog"
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        tabIndex={-1}
        data-testid="wifi-qr-dialog"
      >
        <header className="kit-dialog-header">
          <div>
            <h2 id={titleId} className="kit-dialog-title">
              {tIsolated("join_ssid", { ssid: title })}
            </h2>
            <p className="wifi-subline">{subline}</p>
          </div>
          <button
            type="button"
            className="kit-icon-button"
            aria-label={t("close")}
            title={t("close")}
            data-testid="wifi-qr-close"
            onClick={onClose}
          >
            ✕
          </button>
        </header>
        <div className="kit-dialog-body wifi-qr-body">
          <div className="wifi-qr-frame" style={{ inlineSize: QR_SIZE_PX, blockSize: QR_SIZE_PX }}>
            {picture.state === "ready" && (
              <img
                src={picture.url}
                width={QR_SIZE_PX}
                height={QR_SIZE_PX}
                alt={t("qr_image_alt", { ssid: network.ssid })}
                data-testid="wifi-qr-image"
              />
            )}
            {picture.state === "rendering" && <p data-testid="wifi-qr-rendering">{t("qr_rendering")}</p>}
            {picture.state === "failed" && (
              <p className="wifi-field-error" role="alert" data-testid="wifi-qr-error">
                {tIsolated("qr_error", { msg: picture.message })}
              </p>
            )}
          </div>
          <p className="wifi-note">{t("qr_camera_hint")}</p>
        </div>
        <footer className="kit-dialog-footer">
          <button type="button" className="kit-button" data-testid="wifi-qr-copy-uri" onClick={() => void copy(payload, t("uri_copied"))}>
            {t("copy_uri")}
          </button>
          {picture.state === "ready" && (
            <button
              type="button"
              className="kit-button kit-button-primary"
              data-testid="wifi-qr-save"
              onClick={() => {
                savePicture(picture.url, qrFileName(network.ssid));
                show(t("saved"), "confirmation");
              }}
            >
              {t("save_png")}
            </button>
          )}
        </footer>
      </div>
    </div>
  );
}
