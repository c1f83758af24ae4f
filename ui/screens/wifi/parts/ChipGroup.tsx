import type { ReactNode } from "react";

export interface ChipGroupProps<T extends string | number> {
  options: readonly T[];
  chosen: T;
  onPick: (option: T) => void;
  testIdOf: (option: T) => string;
  /** What a chip reads. */
  children: (option: T) => ReactNode;
  /** Names the group for screen readers. */
  label?: string;
  disabled?: boolean;
  /** The options are values (widths, numbers) that keep their own direction. */
  values?: boolean;
}

/** A row of chips of which exactly one is pressed: the chosen option. */
export function ChipGroup<T extends string | number>({
  options,
  chosen,
  onPick,
  testIdOf,
  children,
  label,
  disabled,
  values = false,
}: ChipGroupProps<T>) {
  return (
    <div className="kit-chips" role="group" aria-label={label}>
      {options.map((option) => (
        <button
          key={option}
          type="button"
          className={values ? "kit-chip wifi-chip ltr-value" : "kit-chip wifi-chip"}
          aria-pressed={option === chosen}
          disabled={disabled}
          data-testid={testIdOf(option)}
          onClick={() => onPick(option)}
        >
          {children(option)}
        </button>
      ))}
    </div>
  );
}
