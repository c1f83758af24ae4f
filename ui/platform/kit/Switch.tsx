import type { ReactNode } from "react";

import "./Switch.css";

export interface SwitchProps {
  checked: boolean;
  /** Receives the state the user asks for: the opposite of `checked`. */
  onChange: (next: boolean) => void;
  disabled?: boolean;
  busy?: boolean;
  label?: ReactNode;
  id?: string;
}

export function Switch({ checked, onChange, disabled = false, busy = false, label, id }: SwitchProps) {
  const inactive = disabled || busy;
  return (
    <label className="kit-switch-row" data-disabled={inactive || undefined}>
      <button
        id={id}
        type="button"
        role="switch"
        aria-checked={checked}
        aria-busy={busy || undefined}
        disabled={inactive}
        className="kit-switch"
        onClick={() => onChange(!checked)}
      >
        <span className="kit-switch-thumb" />
      </button>
      {label !== undefined && <span className="kit-switch-label">{label}</span>}
    </label>
  );
}
