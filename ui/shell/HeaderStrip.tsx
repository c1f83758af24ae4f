import { useLanguage } from "../platform/i18n";
import { RefreshAllButton } from "../platform/kit";
import { ShellIcon } from "./icons";
import { SessionCountdown } from "./SessionCountdown";
import { isApplePlatform } from "./shortcuts/chords";

export interface HeaderStripProps {
  lastActivity: number;
  displayName: string;
  /** Absent while no palette is part of the console. */
  onOpenPalette?: () => void;
  onOpenWebUi: () => void;
}

/** The wide window's strip above the content. */
export function HeaderStrip({ lastActivity, displayName, onOpenPalette, onOpenWebUi }: HeaderStripProps) {
  const { t } = useLanguage();
  // The hint names K whatever the palette is bound to: it is where the search lives, not a binding list.
  const keyHint = isApplePlatform() ? "⌘ Cmd+K" : "Ctrl+K";
  return (
    <header className="shell-header" data-testid="shell-header">
      <SessionCountdown lastActivity={lastActivity} />
      <span className="shell-pill shell-router-name" title={t("capability_tooltip")} data-testid="router-name">
        <ShellIcon role="check" size={14} />
        <bdi>{displayName}</bdi>
      </span>
      {/* Without a palette there is nothing to search with: an inactive box would only puzzle. */}
      {onOpenPalette ? (
        <button type="button" className="shell-search" data-testid="header-search" onClick={onOpenPalette}>
          <ShellIcon role="search" size={16} />
          <span className="shell-search-text">{t("search_placeholder")}</span>
          <kbd className="shell-kbd">{keyHint}</kbd>
        </button>
      ) : (
        <span className="shell-header-gap" />
      )}
      <RefreshAllButton />
      <button type="button" className="kit-button" title={t("web_ui_title")} data-testid="web-ui" onClick={onOpenWebUi}>
        {t("web_ui")} <span aria-hidden="true">↗</span>
      </button>
    </header>
  );
}
