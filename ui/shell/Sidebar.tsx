import { useLanguage } from "../platform/i18n";
import { DirectionalIcon, LanguageSwitch, Switch } from "../platform/kit";
import { SHELL_EXTENSIONS } from "./extensions";
import { QuorvelLogo, ShellIcon } from "./icons";
import { GROUP_COLOUR, groupedSections, sectionEntry, type GroupId, type SectionId } from "./sections";

export interface SidebarProps {
  host: string;
  visible: readonly SectionId[];
  active: SectionId;
  collapsed: ReadonlySet<string>;
  onToggleGroup: (group: GroupId) => void;
  onSelect: (id: SectionId) => void;
  advancedMode: boolean;
  onAdvancedModeChange: (on: boolean) => void;
  onLogout: () => void;
}

export function Sidebar(props: SidebarProps) {
  const { t } = useLanguage();
  const { host, visible, active, collapsed, onToggleGroup, onSelect } = props;

  return (
    <div className="shell-sidebar-body">
      <div className="shell-brand">
        <QuorvelLogo />
        <div className="shell-brand-text">
          <strong>{t("app_title")}</strong>
          <span className="ltr-value shell-address" data-testid="shell-address">
            {host}
          </span>
        </div>
      </div>

      <nav className="shell-nav" aria-label={t("nav_sections")}>
        {groupedSections(visible).map(({ group, sections }) => {
          const holdsActive = sections.includes(active);
          const open = !collapsed.has(group);
          return (
            <div key={group} className="shell-group" data-group={group}>
              <button
                type="button"
                className="shell-group-header"
                aria-expanded={open}
                data-testid={`nav-group-${group}`}
                onClick={() => onToggleGroup(group)}
              >
                <span className="shell-group-dot" style={{ background: GROUP_COLOUR[group] }} aria-hidden="true" />
                <span className="shell-group-label">{t(`group_${group}`)}</span>
                <span className="shell-group-marker" data-open={open}>
                  <DirectionalIcon>▸</DirectionalIcon>
                </span>
              </button>
              {(open || holdsActive) && (
                <ul className="shell-group-items">
                  {sections.map((id) => (
                    <li key={id}>
                      <button
                        type="button"
                        className="shell-nav-item"
                        data-testid={`nav-${id}`}
                        data-active={id === active}
                        aria-current={id === active ? "page" : undefined}
                        onClick={() => onSelect(id)}
                      >
                        <ShellIcon role={sectionEntry(id).icon} />
                        <span className="shell-nav-label">{t(`section_${id}`)}</span>
                        {id === "system" && id !== active && <span className="shell-badge-danger">{t("badge_danger")}</span>}
                      </button>
                    </li>
                  ))}
                </ul>
              )}
            </div>
          );
        })}
      </nav>

      <div className="shell-sidebar-footer">
        {SHELL_EXTENSIONS.sidebarFooter.map((Item, index) => (
          <Item key={index} />
        ))}
        <div className="shell-mode-switch" data-testid="mode-switch" data-advanced={props.advancedMode}>
          <Switch checked={props.advancedMode} onChange={props.onAdvancedModeChange} label={t("mode_switch_label")} />
        </div>
        <LanguageSwitch />
        <button type="button" className="kit-button shell-signout" data-testid="signout" onClick={props.onLogout}>
          <ShellIcon role="signout" />
          {t("signout")}
        </button>
      </div>
    </div>
  );
}
