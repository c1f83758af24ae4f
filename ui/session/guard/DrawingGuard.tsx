import { Component, type ErrorInfo, type ReactNode } from "react";

import { useLanguage } from "../../platform/i18n";

interface GuardState {
  failure: Error | null;
}

function FailureScreen({ failure, onRetry }: { failure: Error; onRetry: () => void }) {
  const { t } = useLanguage();
  return (
    <main className="session-screen" data-testid="drawing-failure" role="alert">
      <div className="session-card session-centered">
        <span className="session-failure-mark" aria-hidden="true">
          ⚠
        </span>
        <h1>{t("err_boundary_title")}</h1>
        <p className="session-muted">{t("err_boundary_body")}</p>
        <pre className="session-failure-message" data-testid="drawing-failure-message">
          {failure.message}
        </pre>
        <div className="session-actions">
          <button type="button" className="kit-button" data-testid="drawing-failure-retry" onClick={onRetry}>
            {t("retry")}
          </button>
          <button type="button" className="kit-button kit-button-primary" data-testid="drawing-failure-reload" onClick={() => window.location.reload()}>
            {t("err_boundary_reload")}
          </button>
        </div>
      </div>
    </main>
  );
}

/**
 * Everything below the top level is drawn inside this guard: a screen that fails to draw replaces
 * the interface with the failure screen instead of a blank window. The failure goes to the
 * diagnostic console only.
 */
export class DrawingGuard extends Component<{ children: ReactNode }, GuardState> {
  override state: GuardState = { failure: null };

  static getDerivedStateFromError(error: unknown): GuardState {
    return { failure: error instanceof Error ? error : new Error(String(error)) };
  }

  override componentDidCatch(error: unknown, info: ErrorInfo): void {
    const stack = error instanceof Error ? error.stack : undefined;
    console.error("A screen failed to draw:", error, stack ?? "", info.componentStack ?? "");
  }

  override render(): ReactNode {
    const { failure } = this.state;
    if (failure !== null) return <FailureScreen failure={failure} onRetry={() => this.setState({ failure: null })} />;
    return this.props.children;
  }
}
