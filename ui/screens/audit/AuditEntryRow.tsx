import { useLanguage } from "../../platform/i18n";
import { relativeAge } from "../../platform/kit";
import type { AuditEntry } from "../../platform/storage/audit";
import { renderAuditEntry } from "./renderAuditEntry";
import "./AuditEntryRow.css";

/** One entry of the audit list: its symbol in its tone, the body, the meta line and its age. */
export function AuditEntryRow({ entry, now = Date.now() }: { entry: AuditEntry; now?: number }) {
  useLanguage();
  const { tone, symbol, body, meta } = renderAuditEntry(entry);
  return (
    <li className={`audit-row kit-tone-${tone}`} data-tone={tone}>
      <span className="audit-symbol" aria-hidden="true">
        {symbol}
      </span>
      <div className="audit-text">
        <p className="audit-body">
          {body.map((part, index) => (part.bold ? <strong key={index}>{part.text}</strong> : <span key={index}>{part.text}</span>))}
        </p>
        {meta && <p className="audit-meta">{meta}</p>}
      </div>
      <time className="audit-age" dateTime={new Date(entry.ts).toISOString()}>
        {relativeAge(entry.ts, now)}
      </time>
    </li>
  );
}
