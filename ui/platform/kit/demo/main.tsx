import { StrictMode } from "react";
import { createRoot } from "react-dom/client";

import { startInterfaceLanguage } from "../../i18n/start";
import { loadStorage } from "../../storage/backing";
import { KitPage } from "./KitPage";

async function start() {
  await loadStorage();
  startInterfaceLanguage();
  const root = document.getElementById("root");
  if (root) {
    createRoot(root).render(
      <StrictMode>
        <KitPage />
      </StrictMode>,
    );
  }
}

void start();
