import { useLanguage } from "../platform/i18n";
import { RefreshAllButton } from "../platform/kit";
import { QuorvelLogo, ShellIcon } from "./icons";

/** The narrow window's bar above the content. */
export function TopBar({ host, onOpenPalette }: { host: string; onOpenPalette?: () => void }) {
  const { t } = useLanguage();
  return (
    <header className="shell-topbar" data-testid="shell-topbar">
      <QuorvelLogo size={24} />
      <div className="shell-brand-text">
        <strong>{t("app_title")}</strong>
        <span className="ltr-value shell-address shell-address-small">{host}</span>
      </div>
      {/* Shown only once a palette exists to open. */}
      {onOpenPalette && (
        <button type="button" className="kit-button" data-testid="topbar-search" onClick={onOpenPalette}>
          <ShellIcon role="search" size={16} />
          {t("search_button")}
        </button>
      )}
      <RefreshAllButton />
    </header>
  );
}
