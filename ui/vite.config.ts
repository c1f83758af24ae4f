import { defineConfig } from "vitest/config";

import { ouiVendorTable } from "./scripts/ouiVendors";

export default defineConfig({
  root: ".",
  base: "/",
  esbuild: { jsx: "automatic" },
  // The vendor table is generated from the IEEE registries of the npm package oui-data on every build
  // and test run.
  plugins: [ouiVendorTable()],
  build: {
    outDir: "dist",
    emptyOutDir: true,
    // The files are compressed into the executable; source maps would only add weight.
    sourcemap: false,
    // kit.html is the developer page of the screen kit (every piece in both languages).
    rollupOptions: {
      input: { main: "index.html", kit: "kit.html" },
      onwarn(warning, warn) {
        // TanStack Query marks its modules "use client" for server renderers; it means nothing here.
        if (warning.code === "MODULE_LEVEL_DIRECTIVE") return;
        warn(warning);
      },
    },
    // The vendor table is one deliberately separate chunk of about 0.9 MB, loaded on demand.
    chunkSizeWarningLimit: 1200,
  },
  test: {
    environment: "jsdom",
    globals: true,
    include: ["**/*.test.{ts,tsx}"],
    exclude: ["node_modules/**", "dist/**"],
  },
});
