// Developer page that lays out every piece of the screen kit in one place, in either language, for
// eyeballing and screenshots. Its own headings are developer labels, not product texts.

import { useState } from "react";
import { QueryClientProvider, useQuery } from "@tanstack/react-query";

import { useLanguage } from "../../i18n";
import { AuditEntryRow, type AuditEntry } from "../../audit";
import { DirectionalIcon } from "../DirectionalIcon";
import { ExplainerStrip } from "../ExplainerStrip";
import { FormDialog } from "../FormDialog";
import { HealthBanner } from "../HealthBanner";
import { LanguageSwitch } from "../LanguageSwitch";
import { LoadPanel } from "../LoadPanel";
import { NoticeCenter, useNotices } from "../notices";
import { createQueryCache } from "../queryCache";
import { RefreshAllButton } from "../RefreshAllButton";
import { Switch } from "../Switch";
import { duration, relativeAge } from "../time";
import { UpdatedAgo } from "../UpdatedAgo";
import { useWidthClass } from "../widthClass";
import "./KitPage.css";

const queryCache = createQueryCache();

const SIDEBAR_SECTIONS = ["overview", "devices", "wifi", "wlanAdvanced", "dmz", "system"] as const;
const MINUTE = 60_000;

function unsupported(): Error {
  const error = new Error("getWpsConfig is not available on this model");
  error.name = "CapabilityNotSupportedException";
  return error;
}

function sampleAudit(now: number): AuditEntry[] {
  return [
    { ts: now - 40 * 1000, action: "wifi.password.change", target: "ghz5" },
    { ts: now - 12 * MINUTE, action: "mac.add", target: "a4:5e:60:11:22:33", detail: "Kids tablet" },
    { ts: now - 3 * 60 * MINUTE, action: "mac.remove", target: "a4:5e:60:11:22:33" },
    { ts: now - 26 * 60 * MINUTE, action: "admin.password.change" },
    { ts: now - 3 * 24 * 60 * MINUTE, action: "reboot" },
    { ts: now - 4 * 24 * 60 * MINUTE, action: "speedtest.run", target: "94 / 18 Mbps", detail: "12 ms" },
  ];
}

function Card({ title, children, wide = false }: { title: string; children: React.ReactNode; wide?: boolean }) {
  return (
    <section className={wide ? "kit-card kit-demo-card kit-demo-card-wide" : "kit-card kit-demo-card"}>
      <h2 className="kit-demo-card-title">{title}</h2>
      {children}
    </section>
  );
}

function Sidebar() {
  const { t } = useLanguage();
  return (
    <nav className="kit-demo-sidebar" data-testid="kit-sidebar">
      <div className="kit-demo-brand">{t("app_title")}</div>
      <div className="kit-demo-group">
        <span className="kit-demo-dot" />
        {t("group_status")}
        <span className="kit-demo-marker">▸</span>
      </div>
      {SIDEBAR_SECTIONS.map((id) => (
        <div key={id} className={id === "overview" ? "kit-demo-entry kit-demo-entry-active" : "kit-demo-entry"}>
          {t(`section_${id}`)}
          {id === "system" && <span className="kit-demo-badge">{t("badge_danger")}</span>}
        </div>
      ))}
    </nav>
  );
}

function Reads() {
  const pending = useQuery({ queryKey: ["kit-demo-pending"], queryFn: () => new Promise<never>(() => undefined) });
  const failed = useQuery({ queryKey: ["kit-demo-failed"], queryFn: () => Promise.reject(unsupported()) });
  const loaded = useQuery({
    queryKey: ["kit-demo-loaded"],
    queryFn: () => Promise.resolve({ ssid: "Home-5G", mac: "a4:5e:60:11:22:33", uptimeSeconds: 90_061 }),
  });
  return (
    <>
      <Card title="LoadPanel · first read">
        <LoadPanel read={pending}>{() => null}</LoadPanel>
      </Card>
      <Card title="LoadPanel · failed read">
        <LoadPanel read={failed}>{() => null}</LoadPanel>
      </Card>
      <Card title="LoadPanel · content">
        <LoadPanel read={loaded}>
          {(data) => (
            <dl className="kit-demo-facts">
              <dt>SSID</dt>
              <dd className="ltr-value">{data.ssid}</dd>
              <dt>MAC</dt>
              <dd className="ltr-value">{data.mac}</dd>
              <dt>uptime</dt>
              <dd>{duration(data.uptimeSeconds)}</dd>
            </dl>
          )}
        </LoadPanel>
        <UpdatedAgo updatedAt={loaded.dataUpdatedAt} />
      </Card>
    </>
  );
}

function Controls() {
  const { t } = useLanguage();
  const { show: notify } = useNotices();
  const [on, setOn] = useState(true);
  const [dialog, setDialog] = useState<"closed" | "plain" | "error" | "unsupported">("closed");
  const [busy, setBusy] = useState(false);
  const error =
    dialog === "error" ? Object.assign(new Error("Router answered 500"), { name: "OperationFailedException" }) : dialog === "unsupported" ? unsupported() : null;
  return (
    <>
      <Card title="Switch">
        <div className="kit-demo-stack">
          <Switch checked={on} onChange={setOn} label={t("refresh")} />
          <Switch checked={false} onChange={() => undefined} disabled label={t("edit")} />
          <Switch checked onChange={() => undefined} busy label={t("saving")} />
        </div>
      </Card>
      <Card title="Notices">
        <div className="kit-demo-row">
          <button type="button" className="kit-button" onClick={() => notify(t("refresh_all_panels"))}>
            info
          </button>
          <button type="button" className="kit-button" onClick={() => notify(t("health_router_title"), "warning")}>
            warning
          </button>
          <button type="button" className="kit-button" onClick={() => notify(t("action_failed"), "error")}>
            error
          </button>
          <button type="button" className="kit-button" onClick={() => notify(t("save"), "success")}>
            success
          </button>
        </div>
      </Card>
      <Card title="FormDialog">
        <div className="kit-demo-row">
          <button type="button" className="kit-button" data-testid="open-dialog" onClick={() => setDialog("plain")}>
            {t("edit")}
          </button>
          <button type="button" className="kit-button" onClick={() => setDialog("error")}>
            {t("action_failed")}
          </button>
          <button type="button" className="kit-button" onClick={() => setDialog("unsupported")}>
            {t("not_supported")}
          </button>
        </div>
      </Card>
      {dialog !== "closed" && (
        <FormDialog
          title={t("router_ip")}
          submitLabel={t("save")}
          busy={busy}
          error={error}
          onClose={() => setDialog("closed")}
          onSubmit={() => {
            setBusy(true);
            window.setTimeout(() => {
              setBusy(false);
              setDialog("closed");
            }, 1200);
          }}
        >
          <label className="kit-field kit-demo-field">
            {t("router_ip")}
            <input className="ltr-value" defaultValue="192.168.1.1" />
          </label>
        </FormDialog>
      )}
    </>
  );
}

function Formats({ now }: { now: number }) {
  const ages = [29, 45, 89, 3 * 3600 + 20 * 60, 2 * 86_400];
  const spans = [59, 3_600, 90_061];
  return (
    <Card title="Relative age · duration">
      <table className="kit-demo-table">
        <tbody>
          {ages.map((seconds) => (
            <tr key={`age-${seconds}`}>
              <td>
                <bdi>{seconds} s</bdi>
              </td>
              <td data-testid={`age-${seconds}`}>{relativeAge(now - seconds * 1000, now)}</td>
            </tr>
          ))}
          {spans.map((seconds) => (
            <tr key={`span-${seconds}`}>
              <td>
                <bdi>{seconds} s</bdi>
              </td>
              <td>{duration(seconds)}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </Card>
  );
}

function Page() {
  const { t } = useLanguage();
  const widthClass = useWidthClass();
  const [now] = useState(() => Date.now());
  return (
    <div className="kit-demo" data-width={widthClass}>
      <Sidebar />
      <main className="kit-demo-main">
        <header className="kit-demo-header">
          <h1 className="kit-demo-title">
            Screen kit <DirectionalIcon>→</DirectionalIcon> {t("app_title")}
          </h1>
          <span className="kit-demo-width" data-testid="kit-width">
            {widthClass}
          </span>
          <RefreshAllButton />
          <LanguageSwitch testId="kit-lang-switch" />
        </header>
        <HealthBanner online={false} heartbeatFailures={0} onRetry={() => undefined} />
        <HealthBanner online heartbeatFailures={3} onRetry={() => undefined} />
        <ExplainerStrip section="dmz" />
        <div className="kit-demo-grid">
          <Reads />
          <Controls />
          <Formats now={now} />
          <Card title="Audit log" wide>
            <ul className="kit-demo-audit">
              {sampleAudit(now).map((entry) => (
                <AuditEntryRow key={entry.ts} entry={entry} now={now} />
              ))}
            </ul>
          </Card>
        </div>
      </main>
    </div>
  );
}

export function KitPage() {
  return (
    <QueryClientProvider client={queryCache}>
      <NoticeCenter>
        <Page />
      </NoticeCenter>
    </QueryClientProvider>
  );
}
