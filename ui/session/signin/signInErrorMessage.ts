// The title and detail of the sign-in screen's error panel, by the kind of failure.

import { t } from "../../platform/i18n";
import { errorMessage, errorName } from "../../platform/kit";

export interface SignInErrorText {
  title: string;
  detail: string;
}

/** "Name: message", as an error prints itself; plain values as their text. */
function textForm(error: unknown): string {
  const name = errorName(error);
  return name !== undefined && error instanceof Object && "message" in error ? `${name}: ${errorMessage(error)}` : String(error);
}

export function signInErrorMessage(error: unknown, host: string): SignInErrorText {
  switch (errorName(error)) {
    case "InvalidCredentialsException":
      // A router lock time is part of the error's message, not of this panel.
      return { title: t("err_wrong_creds"), detail: t("err_wrong_creds_detail") };
    case "RouterUnreachableException":
      return { title: t("err_unreachable"), detail: t("err_unreachable_detail", { host }) };
    case "FingerprintMismatchException":
      return { title: t("err_wrong_model"), detail: t("err_wrong_model_detail") };
    case "AuthenticationFailedException":
      return { title: t("err_login_failed"), detail: errorMessage(error) };
    case "BridgeError": {
      const kind = (error as { kind?: unknown }).kind;
      return { title: t("err_connection", { kind: String(kind ?? "Internal") }), detail: errorMessage(error) };
    }
    default:
      return { title: t("err_unexpected"), detail: textForm(error) };
  }
}
