import { useEffect, useState } from "react";

import { DrawingGuard } from "./session/guard/DrawingGuard";
import { SessionFlow } from "./session/flow/sessionFlow";
import { createConsoleServices } from "./session/flow/services";
import { SessionScreens } from "./session/SessionScreens";
import type { SessionRouterAdapter } from "./session/adapter/sessionRouterAdapter";
import { AppShell } from "./shell";

type ConsoleFlow = SessionFlow<SessionRouterAdapter>;

// One session flow for the page: the registry is asked once, whatever React redraws.
let consoleFlow: Promise<ConsoleFlow> | undefined;

function loadConsoleFlow(): Promise<ConsoleFlow> {
  consoleFlow ??= createConsoleServices().then((services) => new SessionFlow(services));
  return consoleFlow;
}

function ConsoleSession() {
  const [flow, setFlow] = useState<ConsoleFlow | null>(null);
  useEffect(() => {
    let current = true;
    void loadConsoleFlow().then((loaded) => {
      if (current) setFlow(loaded);
    });
    return () => {
      current = false;
    };
  }, []);
  // The model list comes from the Host in a moment; nothing is worth drawing before it.
  if (flow === null) return <div className="session-loading" data-testid="session-loading" aria-busy="true" />;
  return <SessionScreens flow={flow} renderShell={(session) => <AppShell session={session} />} />;
}

export function App() {
  return (
    <DrawingGuard>
      <ConsoleSession />
    </DrawingGuard>
  );
}
