import { StrictMode } from "react";
import { createRoot } from "react-dom/client";

import { App } from "./App";
import { createDesktopPlatform, setPlatform } from "./platform/bridge";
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

// Every screen reads its preferences synchronously, so the stored state is in memory first.
void loadStorage().finally(render);
