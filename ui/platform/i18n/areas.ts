/// <reference types="vite/client" />
// Collects every area file of the interface at build time (Vite resolves the pattern; node_modules
// is never searched).

import { assembleDictionaries, type AreaTexts } from "./dictionary";

const modules = import.meta.glob<{ texts: AreaTexts }>("/**/*.texts.ts", { eager: true });

export const areaTexts: Readonly<Record<string, AreaTexts>> = Object.fromEntries(
  Object.entries(modules).map(([path, module]) => [path, module.texts]),
);

export const { dictionaries, duplicates } = assembleDictionaries(areaTexts);
