import { useId, useState, type FormEvent } from "react";

import { useLanguage } from "../../platform/i18n";
import { LanguageSwitch } from "../../platform/kit";
import type { AdapterDescriptor } from "../../platform/router/registry";
import { useNetworkCheck } from "../discovery/useNetworkCheck";
import type { Credentials } from "../flow/credentials";
import type { DetectStatus } from "../flow/sessionFlow";
import { SessionIcon } from "../icons";
import type { SessionAdapter } from "../types";
import { AddressField } from "./AddressField";
import { ModelButton } from "./ModelButton";
import { ModelPicker } from "./ModelPicker";
import { NetworkWarning } from "./NetworkWarning";
import { PasswordField } from "./PasswordField";
import { signInErrorMessage, type SignInErrorText } from "./signInErrorMessage";

export interface SignInScreenProps<A extends SessionAdapter> {
  adapter: A;
  host: string;
  onHostChange: (host: string) => void;
  modelChoice: AdapterDescriptor | null;
  detectStatus: DetectStatus;
  /** The registry's rows, for the model picker. */
  adapters: readonly AdapterDescriptor[];
  onAdapterChange: (id: string) => void;
  /** The router accepted the credentials: `adapter` is signed in to `host`. */
  onSuccess: (credentials: Credentials, signedIn: { adapter: A; host: string }) => Promise<void> | void;
  /** Resolves when the last sign-out has finished with the router (nothing to wait for by default). */
  afterSignOut?: () => Promise<void>;
  /** The Detect button's source of the default gateway; the Host's unless a test gives another. */
  detectGateway?: () => Promise<string | null>;
}

export function SignInScreen<A extends SessionAdapter>(props: SignInScreenProps<A>) {
  const { adapter, host, onHostChange, modelChoice, detectStatus, adapters, onAdapterChange, onSuccess } = props;
  const { t } = useLanguage();
  const usernameId = useId();
  const [username, setUsername] = useState("admin");
  const [password, setPassword] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<SignInErrorText | null>(null);
  const [picking, setPicking] = useState(false);
  const { check, recheck } = useNetworkCheck(host);

  const needsModel = detectStatus === "unknown" && modelChoice === null;
  const canSubmit = !busy && password !== "" && !needsModel;

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!canSubmit) return;
    setError(null);
    setBusy(true);
    // The adapter and address of this attempt, whatever changes on the screen meanwhile.
    const signingIn = { adapter, host };
    try {
      await props.afterSignOut?.();
      signingIn.adapter.gatewayIp = signingIn.host;
      await signingIn.adapter.authenticate(username, password);
    } catch (e) {
      setError(signInErrorMessage(e, signingIn.host));
      setBusy(false);
      return;
    }
    setBusy(false);
    await onSuccess({ username, password }, signingIn);
  };

  return (
    <main className="session-screen session-signin" data-testid="session-screen" data-screen="sign-in">
      <div className="session-card">
        <header className="session-header">
          <span className="session-logo" aria-hidden="true">
            <SessionIcon name="router" size={28} />
          </span>
          <h1>{t("app_title")}</h1>
          <p className="session-muted">{t("signin_subtitle")}</p>
          <LanguageSwitch />
        </header>

        <ModelButton detectStatus={detectStatus} modelChoice={modelChoice} onOpen={() => setPicking(true)} />

        <NetworkWarning check={check} host={host} onRecheck={recheck} />

        <form className="session-form" onSubmit={(event) => void submit(event)} noValidate>
          <AddressField host={host} onHostChange={onHostChange} detect={props.detectGateway} />
          <div className="session-field">
            <label htmlFor={usernameId}>{t("username")}</label>
            <input
              id={usernameId}
              data-testid="username"
              className="kit-input session-input"
              autoComplete="username"
              autoCapitalize="off"
              spellCheck={false}
              value={username}
              onChange={(event) => setUsername(event.target.value)}
            />
          </div>
          <PasswordField value={password} onChange={setPassword} />

          {error !== null && (
            <div className="session-panel kit-tone-danger" role="alert" data-testid="sign-in-error">
              <SessionIcon name="alert" />
              <div className="session-panel-text">
                <strong data-testid="sign-in-error-title">{error.title}</strong>
                <p data-testid="sign-in-error-detail">{error.detail}</p>
              </div>
            </div>
          )}

          <button type="submit" className="kit-button kit-button-primary session-submit" data-testid="sign-in-submit" disabled={!canSubmit}>
            {busy ? t("signing_in") : t("signin")}
          </button>
        </form>
      </div>

      {picking && (
        <ModelPicker rows={adapters} chosenId={modelChoice?.id ?? null} onChoose={onAdapterChange} onClose={() => setPicking(false)} />
      )}
    </main>
  );
}
