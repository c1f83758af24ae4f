// Line icons of the navigation, drawn in the current text colour. Icons that point "forward" turn
// round in right-to-left text (DirectionalIcon); the rest are the same in both directions.

import type { ReactNode } from "react";

import { DirectionalIcon } from "../platform/kit";
import type { IconRole } from "./sections";

type ShellIconRole = IconRole | "search" | "menu" | "check" | "signout";

const PATHS: Readonly<Record<ShellIconRole, ReactNode>> = {
  grid: (
    <>
      <rect x="3" y="3" width="7" height="7" rx="1" />
      <rect x="14" y="3" width="7" height="7" rx="1" />
      <rect x="3" y="14" width="7" height="7" rx="1" />
      <rect x="14" y="14" width="7" height="7" rx="1" />
    </>
  ),
  devices: (
    <>
      <rect x="2" y="4" width="14" height="10" rx="1" />
      <path d="M5 18h8" />
      <rect x="17" y="8" width="5" height="12" rx="1" />
    </>
  ),
  activity: <path d="M2 12h4l3-8 6 16 3-8h4" />,
  lightning: <path d="M13 2 4 14h7l-1 8 9-12h-7z" />,
  wifi: (
    <>
      <path d="M2 8.5a15 15 0 0 1 20 0" />
      <path d="M5 12a10 10 0 0 1 14 0" />
      <path d="M8.5 15.5a5 5 0 0 1 7 0" />
      <circle cx="12" cy="19" r="1" />
    </>
  ),
  radio: (
    <>
      <circle cx="12" cy="12" r="2" />
      <path d="M7.8 7.8a6 6 0 0 0 0 8.4M16.2 7.8a6 6 0 0 1 0 8.4" />
      <path d="M4.9 4.9a10 10 0 0 0 0 14.2M19.1 4.9a10 10 0 0 1 0 14.2" />
    </>
  ),
  wps: (
    <>
      <path d="M12 3a9 9 0 1 0 9 9" />
      <path d="M12 8v4l3 2" />
      <path d="M17 3h4v4" />
    </>
  ),
  router: (
    <>
      <rect x="2" y="13" width="20" height="7" rx="1.5" />
      <path d="M6 16.5h.01M10 16.5h.01" />
      <path d="M15 13 18 5" />
    </>
  ),
  globe: (
    <>
      <circle cx="12" cy="12" r="9" />
      <path d="M3 12h18" />
      <path d="M12 3a14 14 0 0 1 0 18M12 3a14 14 0 0 0 0 18" />
    </>
  ),
  forward: <path d="M4 12h15M13 6l6 6-6 6" />,
  clock: (
    <>
      <circle cx="12" cy="12" r="9" />
      <path d="M12 7v5l3 2" />
    </>
  ),
  lock: (
    <>
      <rect x="4" y="11" width="16" height="10" rx="2" />
      <path d="M8 11V7a4 4 0 0 1 8 0v4" />
    </>
  ),
  target: (
    <>
      <circle cx="12" cy="12" r="9" />
      <circle cx="12" cy="12" r="5" />
      <circle cx="12" cy="12" r="1" />
    </>
  ),
  ban: (
    <>
      <circle cx="12" cy="12" r="9" />
      <path d="M5.6 5.6 18.4 18.4" />
    </>
  ),
  key: (
    <>
      <circle cx="8" cy="15" r="4" />
      <path d="M11 12 20 3M16 7l3 3M14 9l2 2" />
    </>
  ),
  info: (
    <>
      <circle cx="12" cy="12" r="9" />
      <path d="M12 11v6M12 7.5h.01" />
    </>
  ),
  power: (
    <>
      <path d="M12 3v9" />
      <path d="M6.3 6.3a8 8 0 1 0 11.4 0" />
    </>
  ),
  cog: (
    <>
      <circle cx="12" cy="12" r="3" />
      <path d="M12 2v3M12 19v3M2 12h3M19 12h3M4.9 4.9l2.1 2.1M17 17l2.1 2.1M4.9 19.1 7 17M17 7l2.1-2.1" />
    </>
  ),
  search: (
    <>
      <circle cx="11" cy="11" r="7" />
      <path d="m20 20-4-4" />
    </>
  ),
  menu: <path d="M4 6h16M4 12h16M4 18h16" />,
  check: <path d="m5 12 5 5 9-10" />,
  signout: <path d="M15 4h4v16h-4M10 8l-4 4 4 4M6 12h10" />,
};

/** Icons whose meaning has a direction: they are mirrored in right-to-left text. */
const DIRECTIONAL = new Set<ShellIconRole>(["forward", "signout"]);

export function ShellIcon({ role, size = 18 }: { role: ShellIconRole; size?: number }) {
  const svg = (
    <svg
      className="shell-icon"
      width={size}
      height={size}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth="2"
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      focusable="false"
      data-icon={role}
    >
      {PATHS[role]}
    </svg>
  );
  return DIRECTIONAL.has(role) ? <DirectionalIcon>{svg}</DirectionalIcon> : svg;
}

/** The application's mark: a router with its signal. */
export function QuorvelLogo({ size = 28 }: { size?: number }) {
  return (
    <svg className="shell-logo" width={size} height={size} viewBox="0 0 32 32" aria-hidden="true" focusable="false">
      <rect width="32" height="32" rx="8" fill="var(--primary)" />
      <path
        d="M9 13a10 10 0 0 1 14 0M12 16.5a5.5 5.5 0 0 1 8 0"
        fill="none"
        stroke="var(--primary-text)"
        strokeWidth="2.2"
        strokeLinecap="round"
      />
      <rect x="8" y="20" width="16" height="5" rx="1.5" fill="var(--primary-text)" />
    </svg>
  );
}
