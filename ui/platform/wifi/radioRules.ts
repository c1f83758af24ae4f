// Channels, widths and the draft of the radio settings screen.

import type { Band, WlanAdvanced } from "../router";

export interface BandRadio {
  band: Band;
  /** The access points that share this radio. */
  apLabel: string;
  /** 0 is automatic selection. */
  channels: readonly number[];
  widths: readonly string[];
  /** What the router uses when it does not name a width. */
  defaultWidth: string;
  channelOf: (settings: WlanAdvanced) => number;
  widthOf: (settings: WlanAdvanced) => string | undefined;
  withChannel: (settings: WlanAdvanced, channel: number) => WlanAdvanced;
  withWidth: (settings: WlanAdvanced, width: string) => WlanAdvanced;
}

export const BAND_RADIOS: readonly BandRadio[] = [
  {
    band: "ghz24",
    apLabel: "AP1 + AP2",
    channels: [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13],
    widths: ["20MHz", "40MHz"],
    defaultWidth: "20MHz",
    channelOf: (s) => s.channel24,
    widthOf: (s) => s.bandwidth24,
    withChannel: (s, channel24) => ({ ...s, channel24 }),
    withWidth: (s, bandwidth24) => ({ ...s, bandwidth24 }),
  },
  {
    band: "ghz5",
    apLabel: "AP5 + AP6",
    channels: [0, 36, 40, 44, 48, 52, 56, 60, 64, 100, 104, 108, 112, 116, 132, 136, 140, 149, 153, 157, 161],
    widths: ["20MHz", "40MHz", "80MHz"],
    defaultWidth: "80MHz",
    channelOf: (s) => s.channel5,
    widthOf: (s) => s.bandwidth5,
    withChannel: (s, channel5) => ({ ...s, channel5 }),
    withWidth: (s, bandwidth5) => ({ ...s, bandwidth5 }),
  },
];

/** The width a panel shows as in use. */
export function shownWidth(radio: BandRadio, settings: WlanAdvanced): string {
  return radio.widthOf(settings) || radio.defaultWidth;
}

/** Whether the draft changes anything the router would see; a missing width reads as empty. */
export function draftDiffers(draft: WlanAdvanced | null, read: WlanAdvanced | undefined): boolean {
  if (draft === null || read === undefined) return false;
  return (
    draft.channel24 !== read.channel24 ||
    draft.channel5 !== read.channel5 ||
    (draft.bandwidth24 ?? "") !== (read.bandwidth24 ?? "") ||
    (draft.bandwidth5 ?? "") !== (read.bandwidth5 ?? "") ||
    draft.bandSteering !== read.bandSteering
  );
}
