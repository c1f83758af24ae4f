// Line icons of device kinds, drawn in the current text colour.

import type { ReactNode } from "react";

import type { DeviceKind } from "./names";

const PATHS: Readonly<Record<DeviceKind | "bookmark", ReactNode>> = {
  tv: (
    <>
      <rect x="2" y="4" width="20" height="13" rx="1.5" />
      <path d="M8 21h8M12 17v4" />
    </>
  ),
  phone: (
    <>
      <rect x="6" y="2" width="12" height="20" rx="2" />
      <path d="M11 18h2" />
    </>
  ),
  laptop: (
    <>
      <rect x="4" y="4" width="16" height="11" rx="1" />
      <path d="M2 19h20" />
    </>
  ),
  printer: (
    <>
      <path d="M6 9V3h12v6" />
      <rect x="3" y="9" width="18" height="8" rx="1.5" />
      <path d="M7 14h10v7H7z" />
    </>
  ),
  console: (
    <>
      <path d="M6 8h12a4 4 0 0 1 4 4v2a4 4 0 0 1-7 2.6L14 15h-4l-1 1.6A4 4 0 0 1 2 14v-2a4 4 0 0 1 4-4z" />
      <path d="M7 11v3M5.5 12.5h3" />
      <circle cx="16.5" cy="12.5" r="1" />
    </>
  ),
  generic: (
    <>
      <rect x="4" y="4" width="16" height="16" rx="3" />
      <circle cx="12" cy="12" r="3" />
    </>
  ),
  ethernet: (
    <>
      <rect x="3" y="5" width="18" height="14" rx="1.5" />
      <path d="M7 19v-5h10v5M9 14v-3h6v3" />
    </>
  ),
  wifi: (
    <>
      <path d="M2 8.5a15 15 0 0 1 20 0" />
      <path d="M5 12a10 10 0 0 1 14 0" />
      <path d="M8.5 15.5a5 5 0 0 1 7 0" />
      <circle cx="12" cy="19" r="1" />
    </>
  ),
  bookmark: <path d="M6 3h12v18l-6-4-6 4z" />,
};

export function DeviceIcon({ kind, size = 20 }: { kind: DeviceKind | "bookmark"; size?: number }) {
  return (
    <svg
      className="devices-icon"
      width={size}
      height={size}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth="1.8"
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      data-kind={kind}
    >
      {PATHS[kind]}
    </svg>
  );
}
