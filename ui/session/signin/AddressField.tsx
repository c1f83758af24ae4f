import { useId, useRef, useState } from "react";

import { useLanguage } from "../../platform/i18n";
import { errorMessage } from "../../platform/kit";
import { detectDefaultGateway } from "../discovery/detectGateway";
import { sanitizeAddressInput } from "./addressInput";

type DetectNote = { kind: "found"; ip: string } | { kind: "none" } | { kind: "failed"; message: string };

export interface AddressFieldProps {
  host: string;
  onHostChange: (host: string) => void;
  /** The Detect button's source of the default gateway (the Host's, unless a test gives another). */
  detect?: () => Promise<string | null>;
}

/** The router address field with its Detect button and the note that the detection leaves. */
export function AddressField({ host, onHostChange, detect = detectDefaultGateway }: AddressFieldProps) {
  const { t } = useLanguage();
  const id = useId();
  const [detecting, setDetecting] = useState(false);
  const [note, setNote] = useState<DetectNote | null>(null);
  const running = useRef(false);

  const runDetect = async () => {
    if (running.current) return;
    running.current = true;
    setDetecting(true);
    try {
      const ip = await detect();
      if (ip === null) setNote({ kind: "none" });
      else {
        onHostChange(ip);
        setNote({ kind: "found", ip });
      }
    } catch (e) {
      setNote({ kind: "failed", message: errorMessage(e) });
    } finally {
      running.current = false;
      setDetecting(false);
    }
  };

  const noteText =
    note === null
      ? null
      : note.kind === "found"
        ? t("detected_ip", { ip: note.ip })
        : note.kind === "none"
          ? t("detect_failed")
          : `${t("detect_failed")} (${note.message})`;

  return (
    <div className="session-field">
      <label htmlFor={id}>{t("router_ip")}</label>
      <div className="session-address">
        <input
          id={id}
          data-testid="router-ip"
          className="kit-input session-input ltr-value"
          dir="ltr"
          inputMode="decimal"
          autoComplete="off"
          spellCheck={false}
          maxLength={15}
          placeholder="192.168.1.1"
          // The address is the first thing to check on this screen.
          autoFocus
          value={host}
          onChange={(event) => onHostChange(sanitizeAddressInput(event.target.value))}
        />
        <button
          type="button"
          className="kit-button session-detect"
          data-testid="detect-gateway"
          disabled={detecting}
          onClick={() => void runDetect()}
        >
          {detecting ? t("detecting") : t("detect")}
        </button>
      </div>
      {noteText !== null && (
        <p className={note?.kind === "found" ? "session-note" : "session-note session-note-warning"} data-testid="detect-note" data-kind={note?.kind}>
          {noteText}
        </p>
      )}
    </div>
  );
}
