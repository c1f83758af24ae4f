// The `dsl` section: the line the router trained with the provider — sync rates, the SNR margin
// and its verdict, line details and the health counters.

import { useQuery } from "@tanstack/react-query";

import { useLanguage, Value, type Language } from "../../platform/i18n";
import { duration, Icon, LoadPanel, UpdatedAgo, useNow } from "../../platform/kit";
import type { DslInfo } from "../../platform/router";
import type { RouterOperations, SectionScreenProps } from "../../platform/sections";
import { dslQuery } from "./api";
import {
  attenuationTile,
  crcTile,
  kbpsText,
  lineState,
  powerTile,
  retrainsTile,
  snrMarkerPercent,
  snrVerdict,
  type HealthTile,
  type Tone,
} from "./dslRules";
import "./dsl.css";

const DASH = "—";

/** Arabic keeps Latin digits, as every figure of the console does. */
function localeOf(language: Language): string {
  return language === "ar" ? "ar-u-nu-latn" : "en";
}

function toneClass(tone: Tone): string {
  return tone === "normal" ? "kit-tone-success" : tone === "warning" ? "kit-tone-warning" : "kit-tone-danger";
}

interface DslScreenProps {
  adapter: Pick<RouterOperations, "getDslInfo">;
  selectSection: SectionScreenProps["selectSection"];
}

export function DslScreen({ adapter, selectSection }: DslScreenProps) {
  const { t } = useLanguage();
  const read = useQuery(dslQuery(adapter));

  return (
    <section className="dsl" data-testid="dsl-screen">
      <header className="dsl-header">
        <div>
          <h2 className="dsl-title">{t("section_dsl")}</h2>
          {read.dataUpdatedAt > 0 && <UpdatedAgo updatedAt={read.dataUpdatedAt} />}
          <p className="dsl-subtitle">{t("dsl_subtitle_v2")}</p>
        </div>
        <div className="dsl-actions">
          <button
            type="button"
            className="kit-button"
            disabled={read.isFetching}
            data-testid="dsl-refresh"
            onClick={() => void read.refetch()}
          >
            {t(read.isFetching ? "refreshing" : "refresh")}
          </button>
          <button type="button" className="kit-button" data-testid="dsl-ping" onClick={() => selectSection("diag")}>
            {t("dsl_ping")}
          </button>
          <button type="button" className="kit-button kit-button-primary" data-testid="dsl-speedtest" onClick={() => selectSection("speedtest")}>
            {t("run_speed_test")}
          </button>
        </div>
      </header>

      <LoadPanel read={read} blocks={[{ wide: 180 }, { wide: 160 }, { wide: 220 }, { wide: 140 }]}>
        {(dsl) => <LineCards dsl={dsl} updatedAt={read.dataUpdatedAt} />}
      </LoadPanel>
    </section>
  );
}

function LineCards({ dsl, updatedAt }: { dsl: DslInfo; updatedAt: number }) {
  return (
    <div className="dsl-cards">
      <StatusCard dsl={dsl} updatedAt={updatedAt} />
      <SnrCard dsl={dsl} />
      <DetailsCard dsl={dsl} />
      <HealthCard dsl={dsl} />
    </div>
  );
}

function StatusCard({ dsl, updatedAt }: { dsl: DslInfo; updatedAt: number }) {
  const { t, language } = useLanguage();
  const now = useNow(60_000, updatedAt);
  const state = lineState(dsl);
  const lastTrain =
    dsl.uptime !== undefined
      ? new Date(now - dsl.uptime * 1000).toLocaleString(localeOf(language), {
          month: "short",
          day: "numeric",
          hour: "2-digit",
          minute: "2-digit",
        })
      : DASH;
  const mode = `${dsl.mode ?? DASH}${dsl.profile ? ` · ${dsl.profile}` : ""}`;
  return (
    <div className="kit-card dsl-card dsl-status" data-testid="dsl-status-card">
      <div className="dsl-card-head">
        <h3 className="dsl-card-title">{t("dsl_line_status")}</h3>
        <span className={`dsl-state ${toneClass(state.tone)}`} data-testid="dsl-state" data-tone={state.tone}>
          {state.key ? t(state.key) : state.text}
        </span>
      </div>
      <div className="dsl-rates">
        {(
          [
            ["down", "↓", "dsl_downstream_sync", dsl.downstreamMbps],
            ["up", "↑", "dsl_upstream_sync", dsl.upstreamMbps],
          ] as const
        ).map(([id, arrow, caption, mbps]) => (
          <div key={id} className="dsl-rate">
            <span className="dsl-rate-figure" data-testid={`dsl-${id}`}>
              <Value>{mbps ?? DASH}</Value> <small>Mbps</small>
            </span>
            <span className="dsl-rate-caption">
              <span aria-hidden="true">{arrow}</span> {t(caption)}
            </span>
          </div>
        ))}
      </div>
      <dl className="dsl-facts">
        <div>
          <dt>{t("uptime")}</dt>
          <dd data-testid="dsl-uptime">
            <Value>{dsl.uptime !== undefined ? duration(dsl.uptime) : DASH}</Value>
          </dd>
        </div>
        <div>
          <dt>{t("dsl_last_train")}</dt>
          <dd data-testid="dsl-last-train">
            <Value>{lastTrain}</Value>
          </dd>
        </div>
        <div>
          <dt>{t("dsl_mode")}</dt>
          <dd data-testid="dsl-mode">
            <Value>{mode}</Value>
          </dd>
        </div>
      </dl>
    </div>
  );
}

const VERDICT_TEXT = { excellent: "snr_excellent", good: "snr_good", marginal: "snr_marginal", poor: "snr_poor" } as const;
const VERDICT_HINT = {
  excellent: "snr_hint_excellent",
  good: "snr_hint_good",
  marginal: "snr_hint_marginal",
  poor: "snr_hint_poor",
} as const;

function SnrCard({ dsl }: { dsl: DslInfo }) {
  const { t } = useLanguage();
  const verdict = snrVerdict(dsl.snrMargin);
  if (verdict === null || dsl.snrMargin === undefined) {
    return (
      <div className="kit-card dsl-card" data-testid="dsl-snr-card">
        <p className="dsl-muted" data-testid="dsl-no-snr">
          {t("dsl_no_snr")}
        </p>
      </div>
    );
  }
  const alarming = verdict === "poor" || verdict === "marginal";
  const marker = snrMarkerPercent(dsl.snrMargin);
  return (
    <div className="kit-card dsl-card" data-testid="dsl-snr-card">
      <div className="dsl-card-head">
        <h3 className="dsl-card-title">{t("dsl_snr_margin")}</h3>
        <span
          className={`dsl-chip ${alarming ? "kit-tone-warning" : "kit-tone-success"}`}
          data-testid="dsl-verdict"
          data-verdict={verdict}
        >
          {alarming && <Icon name="alert" size={14} />}
          {t(VERDICT_TEXT[verdict])}
        </span>
      </div>
      <span className="dsl-snr-figure" data-testid="dsl-snr">
        <Value>{dsl.snrMargin}</Value> <small>dB</small>
      </span>
      <div className="dsl-scale" aria-hidden="true">
        <div className="dsl-scale-bands">
          <span className="dsl-band-bad" />
          <span className="dsl-band-warning" />
          <span className="dsl-band-good" />
          <span className="dsl-band-excellent" />
        </div>
        <span className="dsl-scale-marker" style={{ insetInlineStart: `${marker}%` }} data-testid="dsl-marker" data-percent={marker} />
        <div className="dsl-scale-ticks">
          <span>0</span>
          <span>10</span>
          <span>20</span>
          <span>30 dB</span>
        </div>
      </div>
      <p className="dsl-muted" data-testid="dsl-snr-hint">
        {t(VERDICT_HINT[verdict])}
      </p>
    </div>
  );
}

function DetailsCard({ dsl }: { dsl: DslInfo }) {
  const { t, tIsolated, language } = useLanguage();
  const verdict = snrVerdict(dsl.snrMargin);
  const locale = localeOf(language);
  const rows: [string, string, string | null, string?][] = [
    ["down-rate", "dsl_down_rate", kbpsText(dsl.downstreamMbps, locale)],
    ["up-rate", "dsl_up_rate", kbpsText(dsl.upstreamMbps, locale)],
    [
      "snr",
      "dsl_snr_margin",
      dsl.snrMargin !== undefined ? `${dsl.snrMargin} dB` : null,
      verdict === "poor" || verdict === "marginal" ? "kit-tone-warning dsl-toned" : undefined,
    ],
    ["showtime", "dsl_showtime_uptime", dsl.uptime !== undefined ? duration(dsl.uptime) : null],
    ["status", "dsl_status", dsl.lineStatus ?? null],
  ];
  return (
    <div className="kit-card dsl-card" data-testid="dsl-details-card">
      <div className="dsl-card-head">
        <div>
          <h3 className="dsl-card-title">{t("dsl_details_title")}</h3>
          <p className="dsl-muted">{t("dsl_details_hint")}</p>
        </div>
        <span className="dsl-tag" data-testid="dsl-tag">
          <Value>{dsl.mode ?? "DSL"}</Value>
          {dsl.profile && <> · {tIsolated("dsl_profile_tag", { profile: dsl.profile })}</>}
        </span>
      </div>
      <dl className="dsl-rows">
        {rows.map(([id, label, value, className]) => (
          <div key={id} className="dsl-row">
            <dt>{t(label)}</dt>
            <dd className={className} data-testid={`dsl-row-${id}`}>
              <Value>{value ?? DASH}</Value>
            </dd>
          </div>
        ))}
      </dl>
    </div>
  );
}

const TILE_LABEL = { retrains: "dsl_retrains", crc: "dsl_crc", attenuation: "dsl_attenuation", power: "dsl_tx_power" } as const;

function HealthCard({ dsl }: { dsl: DslInfo }) {
  const { t, tIsolated, language } = useLanguage();
  const locale = localeOf(language);
  const tiles = [retrainsTile(dsl), crcTile(dsl), attenuationTile(dsl), powerTile(dsl)];
  const valueText = (tile: HealthTile): string => {
    if (tile.value === null) return DASH;
    if (tile.id === "attenuation") return `${tile.value.toFixed(1)} dB`;
    if (tile.id === "power") return `${tile.value.toFixed(1)} dBm`;
    return tile.value.toLocaleString(locale);
  };
  return (
    <div className="kit-card dsl-card" data-testid="dsl-health-card">
      <h3 className="dsl-card-title">{t("dsl_health_title")}</h3>
      <p className="dsl-muted">{t("dsl_health_hint")}</p>
      <div className="dsl-tiles">
        {tiles.map((tile) => (
          <div key={tile.id} className={`dsl-tile dsl-tile-${tile.tone} ${toneClass(tile.tone)}`} data-testid={`dsl-tile-${tile.id}`} data-tone={tile.tone}>
            <span className="dsl-tile-label">{t(TILE_LABEL[tile.id])}</span>
            <span className="dsl-tile-value" data-testid={`dsl-tile-${tile.id}-value`}>
              <Value>{valueText(tile)}</Value>
            </span>
            <span className="dsl-tile-sub" data-testid={`dsl-tile-${tile.id}-sub`}>
              {tile.sub === null ? DASH : tile.id === "retrains" ? tIsolated(tile.sub, { n: tile.value ?? 0 }) : t(tile.sub)}
            </span>
          </div>
        ))}
      </div>
    </div>
  );
}
