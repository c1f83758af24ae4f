import { StrictMode } from "react";
import { createRoot } from "react-dom/client";

import { App } from "./App";
import { createDesktopPlatform, setPlatform } from "./platform/bridge";
import { startInterfaceLanguage } from "./platform/i18n/start";
import { loadStorage } from "./platform/storage";

setPlatform(createDesktopPlatform());

function render(): void {
  const root = document.getElementById("root");
  if (!root) return;
  createRoot(root).render(
    <StrictMode>
      <App />
    </StrictMode>,
  );
}

// Every screen reads its preferences synchronously, so the stored state is in memory first; the
// language comes from it and is set on the document before anything is drawn.
void loadStorage().finally(() => {
  startInterfaceLanguage();
  render();
});
