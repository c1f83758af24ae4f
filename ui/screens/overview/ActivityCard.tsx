import { useLanguage } from "../../platform/i18n";
import type { AuditEntry } from "../../platform/storage";
import type { SectionId } from "../../platform/sections";
import { AuditEntryRow } from "../../platform/audit";
import { recentEntries } from "./overviewRules";
import { Card, ForwardLink } from "./parts";

/** The newest entries of the local audit log; nothing at all while the log is empty. */
export function ActivityCard({ log, now, selectSection }: { log: readonly AuditEntry[]; now: number; selectSection: (id: SectionId) => void }) {
  const { t } = useLanguage();
  if (log.length === 0) return null;
  return (
    <Card testId="overview-activity" className="overview-activity">
      <header className="overview-card-head">
        <div>
          <h2 className="overview-card-title">{t("recent_activity")}</h2>
          <p className="overview-card-sub">{t("recent_activity_hint")}</p>
        </div>
        <ForwardLink testId="overview-audit-link" onClick={() => selectSection("settings")}>
          {t("audit_link")}
        </ForwardLink>
      </header>
      <ul className="overview-activity-list" data-testid="overview-activity-list">
        {recentEntries(log).map((entry, index) => (
          <AuditEntryRow key={`${entry.ts}-${index}`} entry={entry} now={now} />
        ))}
      </ul>
    </Card>
  );
}
