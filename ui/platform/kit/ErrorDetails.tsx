import { useLanguage } from "../i18n";
import { describeError } from "./errorText";
import "./ErrorDetails.css";

/**
 * A failed operation in words the user reads: the translated text, then (in the English interface
 * only) the adapter's own message, for whoever reports the problem.
 */
export function ErrorDetails({ error, className }: { error: unknown; className?: string }) {
  useLanguage();
  const { text, details } = describeError(error);
  return (
    <>
      <p className={className} data-testid="error-text">
        {text}
      </p>
      {details !== undefined && (
        <p className="kit-error-details" lang="en" dir="ltr" data-testid="error-details">
          {details}
        </p>
      )}
    </>
  );
}
