// Device kinds drawn with the shared line icons, a little finer than the navigation's.

import { Icon } from "../kit";
import type { DeviceKind } from "./names";

export function DeviceIcon({ kind, size = 20 }: { kind: DeviceKind | "bookmark"; size?: number }) {
  return <Icon name={kind} size={size} strokeWidth={1.8} className="devices-icon" />;
}
