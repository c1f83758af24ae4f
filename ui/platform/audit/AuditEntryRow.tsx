import { useLanguage } from "../i18n";
import { relativeAge } from "../kit";
import type { AuditEntry } from "../storage/audit";
import { renderAuditEntry, type AuditText } from "./renderAuditEntry";
import "./AuditEntryRow.css";

function Runs({ parts }: { parts: readonly AuditText[] }) {
  return (
    <>
      {parts.map((part, index) => {
        const text = part.value ? <bdi>{part.text}</bdi> : part.text;
        return part.bold ? <strong key={index}>{text}</strong> : <span key={index}>{text}</span>;
      })}
    </>
  );
}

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
          <Runs parts={body} />
        </p>
        {meta && (
          <p className="audit-meta">
            <Runs parts={meta} />
          </p>
        )}
      </div>
      <time className="audit-age" dateTime={new Date(entry.ts).toISOString()}>
        {relativeAge(entry.ts, now)}
      </time>
    </li>
  );
}
