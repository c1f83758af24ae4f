// The line screen's one read, `getDslInfo` under the shared `dsl` key (the speed test and the
// firmware screen read the same result).

import { queryOptions } from "@tanstack/react-query";

import { lineKeys } from "../../platform/kit";
import type { RouterOperations } from "../../platform/sections";

export const dslQuery = (adapter: Pick<RouterOperations, "getDslInfo">) =>
  queryOptions({ queryKey: lineKeys.dsl(), queryFn: () => adapter.getDslInfo() });
