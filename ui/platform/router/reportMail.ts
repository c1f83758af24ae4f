/// <reference types="vite/client" />
// The adapter problem report: a mail link that the user's own mail program opens with the
// adapter's identity filled in. Nothing is sent by the console itself.

/**
 * The support mailbox the report is addressed to. Fixed at build time: the default below, or the
 * value of the environment variable VITE_QUORVEL_SUPPORT_MAILBOX when the interface is built, e.g.
 *   VITE_QUORVEL_SUPPORT_MAILBOX=help@example.org npm run build
 */
export const DEFAULT_SUPPORT_MAILBOX = "support@quorvel.app";

export function supportMailbox(): string {
  const configured = import.meta.env.VITE_QUORVEL_SUPPORT_MAILBOX;
  return typeof configured === "string" && configured.trim() !== "" ? configured.trim() : DEFAULT_SUPPORT_MAILBOX;
}

export interface AdapterReport {
  adapterId: string;
  vendor: string;
  model: string;
  appVersion?: string;
  os?: string;
  userMessage?: string;
  errorContext?: string;
}

function reportBody(report: AdapterReport): string {
  const lines = [
    "Hi,",
    "",
    "I'm reporting an issue with my router in Quorvel:",
    "",
    `Adapter ID: ${report.adapterId}`,
    `Vendor: ${report.vendor}`,
    `Model: ${report.model}`,
    `App version: ${report.appVersion ?? ""}`,
    `OS: ${report.os ?? ""}`,
    "",
    "What happened (please describe in your own words):",
    report.userMessage ?? "",
    "",
  ];
  if (report.errorContext !== undefined) lines.push("Error context (if shown by the app):", report.errorContext, "");
  lines.push("Thanks!");
  return lines.join("\n");
}

/**
 * The mailto link of the report. The query is form-encoded and its "+" (encoded spaces) become
 * "%20", which every mail program reads as a space. Only the query is rewritten: a mailbox such
 * as help+quorvel@example.org keeps its "+".
 */
export function adapterReportMail(report: AdapterReport, mailbox: string = supportMailbox()): string {
  const query = new URLSearchParams({
    subject: `Quorvel — issue with ${report.vendor} ${report.model}`,
    body: reportBody(report),
  }).toString();
  return `mailto:${mailbox}?${query.replace(/\+/g, "%20")}`;
}
