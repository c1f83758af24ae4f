// Pieces the five firewall screens share: the header (the shell's refresh-all re-reads them), the figure tiles,
// the empty-list block and a labelled form field.

import type { ReactNode } from "react";

import { Value } from "../../platform/i18n";

export interface FirewallHeaderProps {
  title: string;
  subtitle: string;
  /** Drawn under the subtitle. */
  children?: ReactNode;
}

export function FirewallHeader({ title, subtitle, children }: FirewallHeaderProps) {
  return (
    <header className="fw-header">
      <div>
        <h1 className="fw-title">{title}</h1>
        <p className="fw-subtitle">{subtitle}</p>
        {children}
      </div>
    </header>
  );
}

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
