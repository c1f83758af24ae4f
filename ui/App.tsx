import { useEffect, useState } from "react";

import { invoke, toBridgeError } from "./platform/bridge";
import { DrawingGuard } from "./session/guard/DrawingGuard";
import { SessionFlow } from "./session/flow/sessionFlow";
import { createConsoleServices } from "./session/flow/services";
import { SessionScreens } from "./session/SessionScreens";
import type { SessionRouterAdapter } from "./session/adapter/sessionRouterAdapter";
import { AppShell } from "./shell";

type ConsoleFlow = SessionFlow<SessionRouterAdapter>;

// One session flow for the page: the registry is asked once, whatever React redraws.
let consoleFlow: Promise<ConsoleFlow> | undefined;

async function createConsoleFlow(): Promise<ConsoleFlow> {
  // The first screen waits for the Host's answer to ping, so it is drawn over a working channel;
  // without one (a plain browser) it is drawn anyway and each command reports its own failure.
  await invoke("ping").catch((e: unknown) => console.error(`command channel: ping failed: ${toBridgeError(e).message}`));
  return new SessionFlow(await createConsoleServices());
}

function loadConsoleFlow(): Promise<ConsoleFlow> {
  consoleFlow ??= createConsoleFlow();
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
