// The navigation's icons: the shared line icons in the shell stylesheet's class, and the
// application's mark.

import { Icon } from "../platform/kit";
import type { IconRole } from "./sections";

type ShellIconRole = IconRole | "search" | "menu" | "check" | "signout";

export function ShellIcon({ role, size = 18 }: { role: ShellIconRole; size?: number }) {
  return <Icon name={role} size={size} className="shell-icon" />;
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
