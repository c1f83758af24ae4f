// The data-usage reads. They ask the computer's counters, not the router, so their keys live with
// the feature: `dataUsage`/`perm`, `dataUsage`/`summary`/range, `dataUsage`/`apps`/range.

import { queryOptions } from "@tanstack/react-query";

import type { UsageSource } from "./usageSource";
import type { UsageRange } from "./usageRules";

export const usageKeys = {
  all: () => ["dataUsage"] as const,
  permission: () => ["dataUsage", "perm"] as const,
  summary: (range: UsageRange) => ["dataUsage", "summary", range] as const,
  apps: (range: UsageRange) => ["dataUsage", "apps", range] as const,
};

export const usageSummaryQuery = (source: UsageSource, range: UsageRange) =>
  queryOptions({
    queryKey: usageKeys.summary(range),
    queryFn: () => source.querySummary(range),
    // The sampler moves the figures every minute; the screen follows.
    refetchInterval: 60_000,
  });
