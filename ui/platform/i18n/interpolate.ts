// Filling of the {{name}} placeholders of a dictionary text.

export type TextValues = Readonly<Record<string, unknown>>;

const PLACEHOLDER = /\{\{\s*([A-Za-z0-9_]+)\s*\}\}/g;

/** The names of the placeholders of a text, in order of appearance (repeats kept). */
export function placeholderNames(text: string): string[] {
  return Array.from(text.matchAll(PLACEHOLDER), (match) => match[1] ?? "");
}

/**
 * Replaces each placeholder by the value of its name. A placeholder without a value stays as it
 * is, braces included, so a forgotten value shows up on screen instead of vanishing. Values are
 * inserted as plain text: React escapes them when it draws, so nothing here builds markup.
 */
export function interpolate(text: string, values?: TextValues): string {
  if (!values) return text;
  return text.replace(PLACEHOLDER, (whole, name: string) =>
    Object.prototype.hasOwnProperty.call(values, name) && values[name] !== undefined ? String(values[name]) : whole,
  );
}
