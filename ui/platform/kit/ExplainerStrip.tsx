import { useState } from "react";

import { hasText, useLanguage } from "../i18n";
import { dismissExplainer, isExplainerDismissed } from "../storage/preferences";
import "./ExplainerStrip.css";

/**
 * The short explanation above an advanced section. Sections without an `explainer_` text have no
 * strip; once closed, a section's strip never comes back.
 */
export function ExplainerStrip({ section }: { section: string }) {
  const { t } = useLanguage();
  // The stored flag is read on every draw (a memory lookup); `closedHere` covers a failed write.
  const [closedHere, setClosedHere] = useState<string | null>(null);
  const dismissed = closedHere === section || isExplainerDismissed(section);
  const key = `explainer_${section}`;
  if (dismissed || !hasText(key)) return null;

  const close = () => {
    try {
      dismissExplainer(section);
    } catch {
      // Not remembered this time; the strip is still closed for now.
    }
    setClosedHere(section);
  };

  return (
    <aside className="kit-explainer" data-section={section}>
      <span className="kit-explainer-icon" aria-hidden="true">
        ⓘ
      </span>
      <p className="kit-explainer-text">{t(key)}</p>
      <button type="button" className="kit-icon-button" aria-label={t("close")} title={t("close")} onClick={close}>
        ✕
      </button>
    </aside>
  );
}
