// One diagnostics run at a time: start it through the adapter, stop it, and keep its output and
// elapsed seconds while the screen is open. Nothing is stored; leaving the section drops it all.

import { useCallback, useEffect, useRef, useState } from "react";

import { t } from "../../platform/i18n";
import { errorMessage, useNotices } from "../../platform/kit";
import type { RouterOperations } from "../../platform/sections";
import type { DiagTool } from "./diagRules";

export interface DiagRun {
  output: string;
  running: boolean;
  elapsedSeconds: number;
  /** The tool and target of the run the output belongs to (or of the one running). */
  ranTool: DiagTool;
  ranTarget: string;
  start: (tool: DiagTool, target: string) => void;
  stop: () => void;
  clear: () => void;
}

export function useDiagRun(adapter: Pick<RouterOperations, "pingHost" | "tracerouteHost">): DiagRun {
  const { show } = useNotices();
  const [output, setOutput] = useState("");
  const [running, setRunning] = useState(false);
  const [startedAt, setStartedAt] = useState(0);
  const [elapsedSeconds, setElapsedSeconds] = useState(0);
  const [ran, setRan] = useState<{ tool: DiagTool; target: string }>({ tool: "ping", target: "" });
  const controller = useRef<AbortController | null>(null);
  const mounted = useRef(true);

  useEffect(() => {
    mounted.current = true;
    return () => {
      // Leaving the section stops what it started, so no tool keeps running for nobody.
      mounted.current = false;
      controller.current?.abort();
    };
  }, []);

  useEffect(() => {
    if (!running) return undefined;
    const timer = window.setInterval(() => setElapsedSeconds(Math.floor((Date.now() - startedAt) / 1000)), 1000);
    return () => window.clearInterval(timer);
  }, [running, startedAt]);

  const start = useCallback(
    (tool: DiagTool, rawTarget: string) => {
      const target = rawTarget.trim();
      if (target === "" || controller.current) return;
      const abort = new AbortController();
      controller.current = abort;
      setOutput("");
      setElapsedSeconds(0);
      setStartedAt(Date.now());
      setRan({ tool, target });
      setRunning(true);
      const call = tool === "ping" ? adapter.pingHost(target, abort.signal) : adapter.tracerouteHost(target, abort.signal);
      call
        .then(
          (text) => {
            if (mounted.current) setOutput(text === "" ? t("diag_no_output") : text);
          },
          (error: unknown) => {
            if (!mounted.current) return;
            const message = t("diag_error", { msg: errorMessage(error) });
            setOutput(message);
            show(message, "error");
          },
        )
        .finally(() => {
          if (controller.current === abort) controller.current = null;
          if (mounted.current) setRunning(false);
        });
    },
    [adapter, show],
  );

  const stop = useCallback(() => controller.current?.abort(), []);
  const clear = useCallback(() => setOutput(""), []);

  return { output, running, elapsedSeconds, ranTool: ran.tool, ranTarget: ran.target, start, stop, clear };
}
