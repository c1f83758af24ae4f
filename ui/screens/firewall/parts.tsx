// Pieces the five firewall screens share: the figure tiles, the empty-list block, the list card and a
// labelled form field.

import type { ReactNode } from "react";

import { Value } from "../../platform/i18n";

export interface FigureProps {
  label: ReactNode;
  value: ReactNode;
  sub: ReactNode;
  tone?: "warning";
  testId: string;
}

/** One key figure: label, value, and the line under it. */
export function Figure({ label, value, sub, tone, testId }: FigureProps) {
  return (
    <div className={`kit-card fw-figure ${tone === "warning" ? "kit-tone-warning" : ""}`} data-testid={testId} data-tone={tone ?? "plain"}>
      <span className="fw-figure-label">{label}</span>
      <Value className="fw-figure-value" testId={`${testId}-value`}>
        {value}
      </Value>
      <span className="fw-figure-sub" data-testid={`${testId}-sub`}>
        {sub}
      </span>
    </div>
  );
}

export function EmptyBlock({ title, body, testId }: { title: string; body: string; testId: string }) {
  return (
    <div className="kit-card fw-empty" data-testid={testId}>
      <strong>{title}</strong>
      <p>{body}</p>
    </div>
  );
}

export interface FieldProps {
  label: ReactNode;
  children: ReactNode;
  /** The field's own message under it (a refusal). */
  problem?: ReactNode;
  problemTestId?: string;
}

export function Field({ label, children, problem, problemTestId }: FieldProps) {
  return (
    <label className="kit-field fw-field">
      <span className="kit-field-label">{label}</span>
      {children}
      {problem !== undefined && problem !== null && (
        <span className="fw-field-problem" role="alert" data-testid={problemTestId}>
          {problem}
        </span>
      )}
    </label>
  );
}

export interface RuleListCardProps<Chip extends string> {
  title: string;
  shownCount: number;
  addLabel: string;
  onAdd: () => void;
  chips: ReadonlyArray<{ id: Chip; label: ReactNode }>;
  chip: Chip;
  onChip: (chip: Chip) => void;
  search: string;
  onSearch: (search: string) => void;
  searchPlaceholder: string;
  /** Prefix of the card's test ids: `<prefix>-shown-count`, `-add`, `-chip-<id>`, `-search`. */
  testIdPrefix: string;
  /** The rows, or what stands for them when there are none. */
  children: ReactNode;
}

/** A firewall list: its title with the count shown, the add button, filter chips and a search box. */
export function RuleListCard<Chip extends string>({
  title,
  shownCount,
  addLabel,
  onAdd,
  chips,
  chip,
  onChip,
  search,
  onSearch,
  searchPlaceholder,
  testIdPrefix,
  children,
}: RuleListCardProps<Chip>) {
  return (
    <section className="kit-card fw-list-card">
      <div className="fw-list-head">
        <h2 className="fw-card-title">
          {title}{" "}
          <Value className="fw-count" testId={`${testIdPrefix}-shown-count`}>
            {shownCount}
          </Value>
        </h2>
        <button type="button" className="kit-button kit-button-primary" onClick={onAdd} data-testid={`${testIdPrefix}-add`}>
          {addLabel}
        </button>
      </div>
      <div className="fw-toolbar">
        <div className="kit-chips" role="group" aria-label={title}>
          {chips.map(({ id, label }) => (
            <button
              key={id}
              type="button"
              className="kit-chip fw-chip"
              aria-pressed={chip === id}
              onClick={() => onChip(id)}
              data-testid={`${testIdPrefix}-chip-${id}`}
            >
              {label}
            </button>
          ))}
        </div>
        <input
          type="search"
          className="kit-input fw-input fw-search"
          placeholder={searchPlaceholder}
          aria-label={searchPlaceholder}
          value={search}
          onChange={(event) => onSearch(event.target.value)}
          data-testid={`${testIdPrefix}-search`}
        />
      </div>
      {children}
    </section>
  );
}
