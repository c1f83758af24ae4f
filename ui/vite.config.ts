import { defineConfig } from "vitest/config";

export default defineConfig({
  root: ".",
  base: "/",
  esbuild: { jsx: "automatic" },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    // The files are compressed into the executable; source maps would only add weight.
    sourcemap: false,
    // kit.html is the developer page of the screen kit (every piece in both languages).
    rollupOptions: { input: { main: "index.html", kit: "kit.html" } },
  },
  test: {
    environment: "jsdom",
    globals: true,
    include: ["**/*.test.{ts,tsx}"],
    exclude: ["node_modules/**", "dist/**"],
  },
});
