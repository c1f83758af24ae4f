import { useLanguage } from "../../platform/i18n";
import { duration } from "../../platform/kit";
import type { ConnectedDevice, DslInfo, WifiNetwork } from "../../platform/router";
import type { SectionId } from "../../platform/sections";
import { DASH, lineIsUp, onlineDevices, securityStrong, wifiRadiosHint, wifiRadiosValue } from "./overviewRules";

interface KeyFiguresProps {
  devices: readonly ConnectedDevice[];
  networks: readonly WifiNetwork[];
  primary: WifiNetwork | undefined;
  dsl: DslInfo | undefined;
  selectSection: (id: SectionId) => void;
}

interface Figure {
  id: string;
  label: string;
  value: string;
  hint: string | null;
  warning?: boolean;
  opens: SectionId;
}

export function KeyFigures({ devices, networks, primary, dsl, selectSection }: KeyFiguresProps) {
  const { t } = useLanguage();
  const up = lineIsUp(dsl);
  const strong = securityStrong(primary);
  const figures: Figure[] = [
    {
      id: "devices",
      label: t("online_devices"),
      value: String(onlineDevices(devices).length),
      hint: t("total_known", { n: devices.length }),
      opens: "devices",
    },
    { id: "wifi", label: t("wifi_radios"), value: wifiRadiosValue(networks), hint: wifiRadiosHint(networks), opens: "wifi" },
    {
      id: "uptime",
      label: t("uptime"),
      value: dsl?.uptime !== undefined ? duration(dsl.uptime) : DASH,
      hint: t(up ? "dsl_up_short" : "dsl_unknown"),
      warning: !up,
      opens: "dsl",
    },
    {
      id: "security",
      label: t("col_security"),
      value: strong ? t("security_strong") : DASH,
      hint: primary?.security || null,
      warning: primary?.security !== undefined && !strong,
      opens: "admin",
    },
  ];
  return (
    <div className="overview-kpis">
      {figures.map((figure) => (
        <button
          key={figure.id}
          type="button"
          className={`kit-card overview-kpi ${figure.warning ? "kit-tone-warning" : ""}`}
          data-testid={`overview-kpi-${figure.id}`}
          data-tone={figure.warning ? "warning" : undefined}
          onClick={() => selectSection(figure.opens)}
        >
          <span className="overview-kpi-label">{figure.label}</span>
          <span className="overview-kpi-value ltr-value" data-testid={`overview-kpi-${figure.id}-value`}>
            {figure.value}
          </span>
          {figure.hint !== null && (
            <span className="overview-kpi-hint" data-testid={`overview-kpi-${figure.id}-hint`}>
              {figure.hint}
            </span>
          )}
        </button>
      ))}
    </div>
  );
}
