import { QueryClientProvider } from "@tanstack/react-query";
import { useCallback, useEffect, useMemo, useState } from "react";

import { getPlatform } from "../platform/bridge";
import {
  ExplainerStrip,
  HealthBanner,
  NoticeCenter,
  createQueryCache,
  errorMessage,
  useNotices,
  useOnline,
  useRefreshAll,
  useWidthClass,
} from "../platform/kit";
import type { AppShellProps, ShellAdapter, ShellSession } from "../platform/sections";
import { BottomBar } from "./BottomBar";
import { SHELL_EXTENSIONS } from "./extensions";
import { HeaderStrip } from "./HeaderStrip";
import { SECTION_SCREENS } from "./screens";
import { SectionPlaceholder } from "./SectionPlaceholder";
import { isAdvancedSection, sectionAtPosition, visibleSections, type SectionId } from "./sections";
import { Sidebar } from "./Sidebar";
import { TopBar } from "./TopBar";
import { useActiveSection } from "./useActiveSection";
import { useAdvancedMode } from "./useAdvancedMode";
import { useCollapsedGroups } from "./useCollapsedGroups";
import { useDisplayName } from "./useDisplayName";
import { useHeartbeat } from "./useHeartbeat";
import { usePullToRefresh } from "./usePullToRefresh";
import { useRouterSections } from "./useRouterSections";
import { useShellKeyboard } from "./useShellKeyboard";
import "./shell.css";

/** Asks the shell to open the shortcut help overlay (the palette's "Show keyboard shortcuts"). */
export const OPEN_HELP_EVENT = "palette:open-help";

/**
 * The signed-in console. It keeps its own read cache, so nothing read from one router is shown
 * after signing in to another, and a sign-out drops every cached router answer with it.
 */
export function AppShell({ session }: AppShellProps<ShellAdapter>) {
  const [cache] = useState(createQueryCache);
  return (
    <QueryClientProvider client={cache}>
      <NoticeCenter>
        <ShellFrame session={session} />
      </NoticeCenter>
    </QueryClientProvider>
  );
}

function ShellFrame({ session }: { session: ShellSession }) {
  const { adapter, host, lastActivity, onActivity, onLogout } = session;
  const { show } = useNotices();
  const invalidateAll = useRefreshAll();
  const widthClass = useWidthClass();
  const online = useOnline();

  const [advancedMode, setAdvancedMode] = useAdvancedMode();
  const supported = useRouterSections(adapter);
  const visible = useMemo(() => visibleSections(supported, advancedMode), [supported, advancedMode]);
  const { active, selectSection } = useActiveSection(visible);
  const [collapsed, toggleGroup] = useCollapsedGroups();
  const displayName = useDisplayName(adapter, host);
  const heartbeat = useHeartbeat(adapter, onActivity);

  const [paletteOpen, setPaletteOpen] = useState(false);
  const [helpOpen, setHelpOpen] = useState(false);
  const [drawerOpen, setDrawerOpen] = useState(false);
  const narrow = widthClass === "narrow";
  useEffect(() => {
    if (!narrow) setDrawerOpen(false);
  }, [narrow]);

  useEffect(() => {
    const openHelp = () => setHelpOpen(true);
    window.addEventListener(OPEN_HELP_EVENT, openHelp);
    return () => window.removeEventListener(OPEN_HELP_EVENT, openHelp);
  }, []);

  const refreshAll = useCallback(() => void invalidateAll(), [invalidateAll]);
  const Palette = SHELL_EXTENSIONS.palette;
  const HelpOverlay = SHELL_EXTENSIONS.helpOverlay;
  const openPalette = Palette ? () => setPaletteOpen(true) : undefined;

  useShellKeyboard({
    togglePalette: () => setPaletteOpen((open) => !open),
    toggleHelp: () => setHelpOpen((open) => !open),
    refreshAll,
    openSettings: () => selectSection("settings"),
    overlayOpen: paletteOpen || helpOpen || drawerOpen,
    closeOverlays: () => {
      setPaletteOpen(false);
      setHelpOpen(false);
      setDrawerOpen(false);
    },
    jumpTo: (position) => {
      const id = sectionAtPosition(position);
      if (id) selectSection(id);
    },
  });

  const choose = (id: SectionId) => {
    selectSection(id);
    setDrawerOpen(false);
  };

  const openWebUi = () => {
    getPlatform()
      .openUrl(`https://${host}`)
      .catch((e: unknown) => show(errorMessage(e), "error"));
  };

  const pullToRefresh = usePullToRefresh(refreshAll);

  const sidebar = (
    <Sidebar
      host={host}
      visible={visible}
      active={active}
      collapsed={collapsed}
      onToggleGroup={toggleGroup}
      onSelect={choose}
      advancedMode={advancedMode}
      onAdvancedModeChange={setAdvancedMode}
      onLogout={onLogout}
    />
  );

  const Screen = SECTION_SCREENS[active];

  return (
    <div className="shell" data-testid="app-shell" data-width={widthClass} data-advanced={advancedMode}>
      {narrow ? (
        <>
          <div
            className="shell-drawer-backdrop"
            data-testid="drawer-backdrop"
            data-open={drawerOpen}
            aria-hidden="true"
            onClick={() => setDrawerOpen(false)}
          />
          <aside className="shell-drawer" data-testid="drawer" data-open={drawerOpen} inert={!drawerOpen}>
            {sidebar}
          </aside>
        </>
      ) : (
        <aside className="shell-sidebar" data-testid="sidebar">
          {sidebar}
        </aside>
      )}

      <div className="shell-main">
        {narrow ? (
          <TopBar host={host} onOpenPalette={openPalette} />
        ) : (
          <HeaderStrip lastActivity={lastActivity} displayName={displayName} onOpenPalette={openPalette} onOpenWebUi={openWebUi} />
        )}

        <main
          className="shell-content"
          data-testid="section-content"
          data-section={active}
          {...(narrow ? pullToRefresh.handlers : {})}
        >
          {narrow && pullToRefresh.pull > 0 && (
            <div className="shell-pull" data-testid="pull-indicator" style={{ blockSize: pullToRefresh.pull }} aria-hidden="true">
              <span className="shell-pull-arrow">↻</span>
            </div>
          )}
          <HealthBanner online={online} heartbeatFailures={heartbeat.failures} onRetry={heartbeat.runNow} />
          {isAdvancedSection(active) && <ExplainerStrip key={`explainer:${active}`} section={active} />}
          {Screen ? (
            <Screen
              key={active}
              adapter={adapter}
              host={host}
              selectSection={selectSection}
              advancedMode={advancedMode}
              setAdvancedMode={setAdvancedMode}
            />
          ) : (
            <SectionPlaceholder section={active} />
          )}
        </main>

        {narrow && <BottomBar active={active} onSelect={choose} onMore={() => setDrawerOpen(true)} />}
      </div>

      {Palette && paletteOpen && (
        <Palette
          adapter={adapter}
          host={host}
          supportedSections={supported}
          advancedMode={advancedMode}
          enableAdvancedMode={() => setAdvancedMode(true)}
          selectSection={(id) => {
            selectSection(id);
            setPaletteOpen(false);
          }}
          onLogout={onLogout}
          onClose={() => setPaletteOpen(false)}
        />
      )}
      {HelpOverlay && helpOpen && <HelpOverlay onClose={() => setHelpOpen(false)} />}
    </div>
  );
}
