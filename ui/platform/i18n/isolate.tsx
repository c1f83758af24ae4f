// Values inside translated sentences. A count, rate, address or name dropped into an Arabic
// sentence as plain text takes part in the sentence's bidirectional ordering, so "2.4 GHz" next
// to a count reads "GHz 2 2.4". Each value drawn here sits in its own <bdi>, which keeps its
// own direction and stays one unit at the place the sentence gives it.

import { Fragment, type ReactNode } from "react";

import type { TextValues } from "./interpolate";

const PLACEHOLDER = /\{\{\s*([A-Za-z0-9_]+)\s*\}\}/g;

/**
 * The text with each placeholder replaced by its value in a <bdi>. A placeholder without a value
 * stays as it is, braces included, as with the plain text form.
 */
export function isolateValues(text: string, values?: TextValues): ReactNode {
  if (!values) return text;
  const nodes: ReactNode[] = [];
  let last = 0;
  for (const match of text.matchAll(PLACEHOLDER)) {
    const name = match[1] ?? "";
    const at = match.index ?? 0;
    if (!Object.prototype.hasOwnProperty.call(values, name) || values[name] === undefined) continue;
    if (at > last) nodes.push(text.slice(last, at));
    nodes.push(<bdi key={nodes.length}>{String(values[name])}</bdi>);
    last = at + match[0].length;
  }
  if (last < text.length) nodes.push(text.slice(last));
  return nodes.length === 1 && typeof nodes[0] === "string" ? nodes[0] : <Fragment>{nodes}</Fragment>;
}

/**
 * A value placed next to translated text (a count after a label, a band before a word): isolated
 * like the values inside sentences.
 */
export function Value({ children, className, testId }: { children: ReactNode; className?: string; testId?: string }) {
  return (
    <bdi className={className} data-testid={testId}>
      {children}
    </bdi>
  );
}
