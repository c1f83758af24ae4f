// The one shape of every router write: run it once (writes are never retried), and after a
// success log it when the audit log keeps such changes, send its notice and re-read the keys it
// changed. A failure re-reads nothing (the router kept what it had) and becomes either an error
// notice or, for dialogs, the dialog's own error area (the mutation's `error`).

import { useMutation, useQueryClient, type MutationKey, type QueryKey, type UseMutationResult } from "@tanstack/react-query";

import { appendAudit, type AuditEntry } from "../storage/audit";
import { errorNoticeText } from "./errorText";
import { useNotices } from "./notices";

export interface RouterWrite<Variables, Result> {
  /** Names the write, so a screen can ask which of its calls are still running (busy switches). */
  mutationKey?: MutationKey;
  write: (variables: Variables) => Promise<Result>;
  /** The keys whose reads the write changed; re-read after a success. */
  invalidates?: (variables: Variables, result: Result) => readonly QueryKey[];
  /** The audit entry of a success, for the changes the log keeps. */
  audit?: (variables: Variables, result: Result) => Omit<AuditEntry, "ts"> | undefined;
  /** The success notice. */
  success?: (variables: Variables, result: Result) => string;
  /**
   * The error notice, given the translated text of the failure. Left out when the screen shows the
   * failure itself (a form dialog's error area reads the mutation's `error`).
   */
  failure?: (errorText: string, variables: Variables) => string;
  /** What the screen does next (close the dialog, start a countdown). */
  onSuccess?: (result: Result, variables: Variables) => void;
}

export function useRouterWrite<Variables = void, Result = void>(
  options: RouterWrite<Variables, Result>,
): UseMutationResult<Result, unknown, Variables> {
  const client = useQueryClient();
  const { show } = useNotices();
  return useMutation<Result, unknown, Variables>({
    ...(options.mutationKey !== undefined ? { mutationKey: options.mutationKey } : {}),
    mutationFn: options.write,
    onSuccess: (result, variables) => {
      const entry = options.audit?.(variables, result);
      if (entry !== undefined) appendAudit(entry);
      if (options.success) show(options.success(variables, result), "success");
      // Not awaited: the write is done, and the screens keep their old result until the new one.
      for (const queryKey of options.invalidates?.(variables, result) ?? []) void client.invalidateQueries({ queryKey });
      options.onSuccess?.(result, variables);
    },
    onError: (error, variables) => {
      if (options.failure) show(options.failure(errorNoticeText(error), variables), "error");
    },
  });
}

/** Re-reads the given keys now (a dialog that changed the router in several steps, closing). */
export function useRefresh(): (...keys: readonly QueryKey[]) => void {
  const client = useQueryClient();
  return (...keys) => {
    for (const queryKey of keys) void client.invalidateQueries({ queryKey });
  };
}

/** Re-reads every cached key (the refresh-all button, its chord and pull-to-refresh). */
export function useRefreshAll(): () => Promise<void> {
  const client = useQueryClient();
  return () => client.invalidateQueries();
}
