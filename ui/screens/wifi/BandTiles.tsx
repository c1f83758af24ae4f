import { Value, useLanguage } from "../../platform/i18n";
import { Switch } from "../../platform/kit";
import type { WifiNetwork } from "../../platform/router";
import type { WifiSwitches } from "./useWifiSwitches";
import { SEPARATOR, UNKNOWN_AP, bandTiles } from "../../platform/wifi";

/** One tile per radio that has networks, with the switch that turns the whole radio on or off. */
export function BandTiles({ networks, switches }: { networks: readonly WifiNetwork[]; switches: WifiSwitches }) {
  const { t } = useLanguage();
  const tiles = bandTiles(networks);
  return (
    <div className="wifi-band-tiles">
      {tiles.map((tile) => (
        <section
          key={tile.band}
          className="kit-card wifi-tile"
          data-testid={`wifi-band-tile-${tile.band}`}
          data-state={tile.on ? "on" : "off"}
        >
          <div className="wifi-tile-text">
            <h2 className="wifi-tile-title">
              <Value>{t(tile.band === "ghz24" ? "radio_24" : "radio_5")}</Value>
            </h2>
            <p className={`wifi-tile-state ${tile.on ? "kit-tone-success" : ""}`}>{t(tile.on ? "on" : "off")}</p>
            <p className="wifi-tile-aps ltr-value">{tile.apNumbers.filter((ap) => ap !== UNKNOWN_AP).join(SEPARATOR)}</p>
          </div>
          <span data-testid={`wifi-band-switch-${tile.band}`} className="wifi-switch-slot">
            <Switch
              checked={tile.on}
              busy={switches.radioBusy(tile.band)}
              onChange={(next) => switches.setRadio(tile.band, next)}
              label={<span className="kit-visually-hidden">{t(tile.band === "ghz24" ? "radio_24" : "radio_5")}</span>}
            />
          </span>
        </section>
      ))}
    </div>
  );
}
