import { useLanguage } from "../platform/i18n";
import { ShellIcon } from "./icons";
import { BOTTOM_BAR_SECTIONS, sectionEntry, type SectionId } from "./sections";

export interface BottomBarProps {
  active: SectionId;
  onSelect: (id: SectionId) => void;
  onMore: () => void;
}

/** The narrow window's main sections, and the way into the drawer. */
export function BottomBar({ active, onSelect, onMore }: BottomBarProps) {
  const { t } = useLanguage();
  return (
    <nav className="shell-bottombar" data-testid="bottom-bar" aria-label={t("nav_main")}>
      {BOTTOM_BAR_SECTIONS.map((id) => (
        <button
          key={id}
          type="button"
          className="shell-bottom-button"
          data-testid={`bottom-${id}`}
          data-active={id === active}
          aria-current={id === active ? "page" : undefined}
          onClick={() => onSelect(id)}
        >
          <ShellIcon role={sectionEntry(id).icon} size={20} />
          <span>{t(`section_${id}`)}</span>
        </button>
      ))}
      <button type="button" className="shell-bottom-button" data-testid="bottom-more" onClick={onMore}>
        <ShellIcon role="menu" size={20} />
        <span>{t("more")}</span>
      </button>
    </nav>
  );
}
