import { useCallback, useEffect, useMemo, useSyncExternalStore, type ReactNode } from "react";

import { Introduction } from "./intro/Introduction";
import { ReconnectingScreen } from "./reconnect/ReconnectingScreen";
import { SearchScreen } from "./search/SearchScreen";
import { SignInScreen } from "./signin/SignInScreen";
import type { SessionFlow, SessionFlowState } from "./flow/sessionFlow";
import type { SessionAdapter, SignedInSession } from "./types";
import "./session.css";

export type SessionScreen = "introduction" | "search" | "reconnecting" | "shell" | "sign-in";

/** Which screen shows: the first rule that holds. */
export function screenFor(state: SessionFlowState): SessionScreen {
  if (!state.onboarded) return "introduction";
  if (state.scanning) return "search";
  if (!state.bootDone) return "reconnecting";
  if (state.signedIn) return "shell";
  return "sign-in";
}

export interface SessionScreensProps<A extends SessionAdapter> {
  flow: SessionFlow<A>;
  /** Draws the signed-in console. */
  renderShell: (session: SignedInSession<A>) => ReactNode;
  /** The Detect button's gateway source (the Host's unless a test gives another). */
  detectGateway?: () => Promise<string | null>;
}

/** The top of the interface: the screen of the session flow's current state. */
export function SessionScreens<A extends SessionAdapter>({ flow, renderShell, detectGateway }: SessionScreensProps<A>) {
  const state = useSyncExternalStore(flow.subscribe, flow.getState, flow.getState);
  useEffect(() => flow.start(), [flow]);

  const onActivity = useCallback(() => flow.onActivity(), [flow]);
  const onLogout = useCallback(() => flow.onLogout(), [flow]);
  const { adapter, host, lastActivity } = state;
  const session = useMemo<SignedInSession<A>>(
    () => ({ adapter, host, lastActivity, onActivity, onLogout }),
    [adapter, host, lastActivity, onActivity, onLogout],
  );

  switch (screenFor(state)) {
    case "introduction":
      return <Introduction onDone={() => flow.finishIntroduction()} />;
    case "search":
      return <SearchScreen />;
    case "reconnecting":
      return <ReconnectingScreen />;
    case "shell":
      return <>{renderShell(session)}</>;
    case "sign-in":
      return (
        <SignInScreen
          adapter={state.adapter}
          host={state.host}
          onHostChange={(text) => flow.onHostChange(text)}
          modelChoice={state.modelChoice}
          detectStatus={state.detectStatus}
          adapters={flow.adapters}
          onAdapterChange={(id) => flow.onAdapterChange(id)}
          onSuccess={(credentials, signedIn) => flow.onSuccess(credentials, signedIn)}
          afterSignOut={() => flow.afterSignOut()}
          detectGateway={detectGateway}
        />
      );
  }
}
